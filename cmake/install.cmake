# What `cmake --install` puts on a desktop: the two programs, a desktop entry, the game's icon
# drawn by its own art code at four sizes (written at build time), AppStream metainfo and a
# manual page for each program.
include(GNUInstallDirs)

set(MOONWARD_APP_ID "io.moonward.moonward" CACHE STRING "Reverse-DNS name of the installed application")
set(MOONWARD_HOMEPAGE "https://moonward.io" CACHE STRING "The game's home page (its screenshot lives under it)")
set(MOONWARD_RELEASE_DATE "2026-12-24" CACHE STRING "Date of this version's release (YYYY-MM-DD)")

find_package(ZLIB REQUIRED)
add_library(moonward_png STATIC ${CMAKE_SOURCE_DIR}/tools/moonward-icons/png_encoding.cpp)
target_include_directories(moonward_png PUBLIC ${CMAKE_SOURCE_DIR}/tools/moonward-icons)
target_link_libraries(moonward_png PUBLIC moonward_platform PRIVATE ZLIB::ZLIB)

add_executable(moonward-icons ${CMAKE_SOURCE_DIR}/tools/moonward-icons/main.cpp ${CMAKE_SOURCE_DIR}/tools/moonward-icons/web_icons.cpp)
target_link_libraries(moonward-icons PRIVATE moonward_game moonward_png)
target_compile_definitions(moonward-icons PRIVATE MOONWARD_APP_ID="${MOONWARD_APP_ID}")

set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_files)
foreach(size 64 128 256 512)
  list(APPEND icon_files ${icon_dir}/${size}x${size}/apps/${MOONWARD_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
                   COMMAND moonward-icons ${icon_dir}
                   DEPENDS moonward-icons
                   COMMENT "Drawing the game's icons")
add_custom_target(moonward_icons ALL DEPENDS ${icon_files})

set(packaging_out ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_SOURCE_DIR}/packaging/moonward.desktop.in ${packaging_out}/${MOONWARD_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/moonward.metainfo.xml.in
               ${packaging_out}/${MOONWARD_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/moonward.6.in ${packaging_out}/moonward.6 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/moonward-save.6.in ${packaging_out}/moonward-save.6 @ONLY)

install(TARGETS moonward moonward-save RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${packaging_out}/${MOONWARD_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_out}/${MOONWARD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${icon_dir}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${packaging_out}/moonward.6 ${packaging_out}/moonward-save.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
