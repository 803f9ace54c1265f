# moonward-scores: the world board service, with the game's own code to re-play runs.
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)
pkg_check_modules(LIBCRYPTO REQUIRED IMPORTED_TARGET libcrypto)

moonward_sources(SCORES_SOURCES src/scores)
add_library(moonward_scores STATIC ${SCORES_SOURCES})
target_link_libraries(moonward_scores PUBLIC moonward_app
                      PRIVATE PkgConfig::HTTPLIB PkgConfig::SQLITE PkgConfig::LIBPQ PkgConfig::LIBCRYPTO)

add_executable(moonward-scores ${CMAKE_SOURCE_DIR}/tools/moonward-scores/main.cpp)
target_link_libraries(moonward-scores PRIVATE moonward_scores)
install(TARGETS moonward-scores RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

target_link_libraries(moonward_tests PRIVATE moonward_scores)
# The service's own benchmark and fuzz target use its code as well as the game's.
foreach(target bench_scores fuzz_scores_submission)
  if(TARGET ${target})
    target_link_libraries(${target} PRIVATE moonward_scores)
  endif()
endforeach()
