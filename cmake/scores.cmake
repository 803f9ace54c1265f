# moonward-scores: the world board service, with the game's own code to re-play runs.
find_package(PkgConfig REQUIRED)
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

# The game's logic alone, also built for node with the page's libraries (cmake/web.cmake).
add_executable(moonward-logic ${CMAKE_SOURCE_DIR}/tools/moonward-logic/main.cpp)
target_link_libraries(moonward-logic PRIVATE moonward_app)
# The service's own benchmark and fuzz target use its code as well as the game's.
foreach(target bench_scores fuzz_scores_submission)
  if(TARGET ${target})
    target_link_libraries(${target} PRIVATE moonward_scores)
  endif()
endforeach()

# The board end to end: the game records real runs, the service and its workers re-play them, on
# SQLite and on a PostgreSQL server the test starts in a temporary folder.
if(MOONWARD_PYTHON AND TARGET moonward-save)
  foreach(db sqlite postgres)
    add_test(NAME scores.service_${db}
             COMMAND ${MOONWARD_PYTHON} ${CMAKE_SOURCE_DIR}/tests/scores/service_e2e.py $<TARGET_FILE:moonward>
                     $<TARGET_FILE:moonward-scores> $<TARGET_FILE:moonward-save> --db ${db})
    set_tests_properties(scores.service_${db} PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77
                         ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  endforeach()
  # The game's side: nothing sent with the switch off; a run queued while the board is down is sent later.
  add_test(NAME scores.game_submits
           COMMAND ${MOONWARD_PYTHON} ${CMAKE_SOURCE_DIR}/tests/scores/game_submits.py $<TARGET_FILE:moonward>
                   $<TARGET_FILE:moonward-scores>)
  set_tests_properties(scores.game_submits PROPERTIES TIMEOUT 300 ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  # The page's World board in Chromium against a local board (skipped without either).
  add_test(NAME web.world_board
           COMMAND ${MOONWARD_PYTHON} ${CMAKE_SOURCE_DIR}/tests/web/world_board.py ${MOONWARD_WEB_PAGE}
                   $<TARGET_FILE:moonward-scores>)
  set_tests_properties(web.world_board PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
endif()

# The browser build's logic (built by scripts/web-build.sh) and the native one play each other's
# runs to the same states; skipped where the web build or node is missing.
if(MOONWARD_PYTHON)
  add_test(NAME scores.same_bits_browser_native
           COMMAND ${MOONWARD_PYTHON} ${CMAKE_SOURCE_DIR}/tests/scores/same_bits.py $<TARGET_FILE:moonward-logic>
                   ${MOONWARD_WEB_PAGE}/moonward-logic.js)
  set_tests_properties(scores.same_bits_browser_native PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77
                       ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endif()
