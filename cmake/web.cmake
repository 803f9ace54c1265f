# The browser build (emcmake): the game as a page script, its WebAssembly and a data file with
# the fonts, next to the page of our own from web/; and, on demand, the empty page the page's
# figures are measured against.

# The page has no threads, so no special headers are needed to serve it.
set(MOONWARD_WEB_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Where DejaVuSans.ttf and DejaVuSans-Bold.ttf are")
set(MOONWARD_WEB_LINK_OPTIONS
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web
    -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ccall,cwrap,addRunDependency,removeRunDependency]"
    # SDL's own browser code calls these library functions, which the ports would bring (a file,
    # as their names start with a dollar sign).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-library-functions.json")

function(moonward_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE ${MOONWARD_WEB_LINK_OPTIONS})
endfunction()

# Python with Debian's fontTools (a python3 of its own earlier on PATH may lack it).
if(EXISTS /usr/bin/python3)
  set(MOONWARD_WEB_PYTHON /usr/bin/python3 CACHE FILEPATH "Python with fontTools, for the page's build steps")
else()
  set(MOONWARD_WEB_PYTHON python3 CACHE FILEPATH "Python with fontTools, for the page's build steps")
endif()

# The packed fonts, cut to the characters of the game's own texts (read from its sources, so a
# text added later is covered) and of a player's name.
file(GLOB_RECURSE MOONWARD_TEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
set(MOONWARD_CUT_FONTS ${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf ${CMAKE_BINARY_DIR}/fonts/DejaVuSans-Bold.ttf)
add_custom_command(OUTPUT ${MOONWARD_CUT_FONTS}
  COMMAND ${MOONWARD_WEB_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/web-fonts.py ${CMAKE_SOURCE_DIR}/src
          ${MOONWARD_WEB_FONT_DIR} ${CMAKE_BINARY_DIR}/fonts DejaVuSans.ttf DejaVuSans-Bold.ttf
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-fonts.py ${MOONWARD_TEXT_SOURCES}
  COMMENT "Cutting the page's fonts to the game's characters")
add_custom_target(moonward_fonts DEPENDS ${MOONWARD_CUT_FONTS})

moonward_web_page(moonward)
add_dependencies(moonward moonward_fonts)
set_property(TARGET moonward APPEND PROPERTY LINK_DEPENDS ${MOONWARD_CUT_FONTS})
target_link_options(moonward PRIVATE
  "-sEXPORTED_FUNCTIONS=[_main,_moonward_run_script,_moonward_state,_moonward_export_progress,_moonward_import_progress]"
  "--preload-file=${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "--preload-file=${CMAKE_BINARY_DIR}/fonts/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")

# The page itself comes from web/; scripts/web-site.py puts it together with the game's files:
# content-named copies, the icons (drawn by the game's icon tool, built for this machine by
# scripts/web-build.sh), the manifest, the offline worker with its list of files, and the gzip
# and Brotli copies the server hands out.
set(MOONWARD_ICON_TOOL "" CACHE FILEPATH "The desktop build's moonward-icons, which draws the page's icons")
file(GLOB MOONWARD_WEB_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.js
     ${CMAKE_SOURCE_DIR}/web/*.css ${CMAKE_SOURCE_DIR}/web/*.webmanifest)
set(MOONWARD_SITE_STAMP ${CMAKE_BINARY_DIR}/site/.built)
add_custom_command(OUTPUT ${MOONWARD_SITE_STAMP}
  COMMAND ${MOONWARD_WEB_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/web-site.py --page ${CMAKE_SOURCE_DIR}/web
          --game ${CMAKE_BINARY_DIR} --icon-tool "${MOONWARD_ICON_TOOL}" --out ${CMAKE_BINARY_DIR}
          --version ${PROJECT_VERSION}
  COMMAND ${CMAKE_COMMAND} -E touch ${MOONWARD_SITE_STAMP}
  DEPENDS ${MOONWARD_WEB_FILES} ${CMAKE_SOURCE_DIR}/scripts/web-site.py moonward ${MOONWARD_ICON_TOOL}
  COMMENT "Putting the page together")
add_custom_target(moonward_page ALL DEPENDS ${MOONWARD_SITE_STAMP})

# The least an SDL page does, with the same libraries and link options: the anchor of the page's
# start-up and frame figures (bench/web_startup.py). Built on demand into hello/.
add_executable(web_hello EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/web_hello/web_hello.cpp)
target_link_libraries(web_hello PRIVATE SDL2::SDL2)
moonward_web_page(web_hello)
set_target_properties(web_hello PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/hello)
add_custom_command(TARGET web_hello POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/bench/web_hello/index.html
          ${CMAKE_BINARY_DIR}/hello/index.html
  # Served as the game is: compressed.
  COMMAND ${MOONWARD_WEB_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/web-site.py --compress ${CMAKE_BINARY_DIR}/hello
          index.html web_hello.js web_hello.wasm)

# Debian's emscripten links with a node script that looks for its parser among Debian's node
# modules: every link is run with them on NODE_PATH, so `cmake --build build-web --target ...`
# works as it stands, without scripts/web-build.sh's environment.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env --modify NODE_PATH=path_list_append:/usr/share/nodejs --")

# The game's logic alone for node, with the page's C and math libraries: a run recorded here must
# play to the same states in the native build, and the reverse (tests/scores/same_bits.py).
add_executable(moonward-logic ${CMAKE_SOURCE_DIR}/tools/moonward-logic/main.cpp)
target_link_libraries(moonward-logic PRIVATE moonward_app)
set_target_properties(moonward-logic PROPERTIES SUFFIX ".js")
target_link_options(moonward-logic PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
                    -sINITIAL_MEMORY=64MB -sEXIT_RUNTIME=1
                    # node has a fetch of its own, which the loader would try on a file path.
                    -sWASM_ASYNC_COMPILATION=0
                    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-library-functions.json")
