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

moonward_web_page(moonward)
target_link_options(moonward PRIVATE
  "-sEXPORTED_FUNCTIONS=[_main,_moonward_run_script,_moonward_state]"
  "--preload-file=${MOONWARD_WEB_FONT_DIR}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "--preload-file=${MOONWARD_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")

# The page itself, its script and its server config come from web/.
file(GLOB MOONWARD_WEB_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.js
     ${CMAKE_SOURCE_DIR}/web/*.css)
add_custom_target(moonward_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${MOONWARD_WEB_FILES} ${CMAKE_BINARY_DIR}
  DEPENDS ${MOONWARD_WEB_FILES}
  COMMENT "Copying the page")

# The least an SDL page does, with the same libraries and link options: the anchor of the page's
# start-up and frame figures (bench/web_startup.py). Built on demand into hello/.
add_executable(web_hello EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/web_hello/web_hello.cpp)
target_link_libraries(web_hello PRIVATE SDL2::SDL2)
moonward_web_page(web_hello)
set_target_properties(web_hello PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/hello)
add_custom_command(TARGET web_hello POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/bench/web_hello/index.html
          ${CMAKE_BINARY_DIR}/hello/index.html)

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
