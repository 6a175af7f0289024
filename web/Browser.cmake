# The browser build, made by scripts/build-web with emscripten: one page from the game's sources,
# with localStorage in place of SQLite, and no tests. SDL2 and its libraries come from the
# cache that scripts/build-web fills (CMAKE_PREFIX_PATH).

find_package(Threads REQUIRED)  # named by HarfBuzz's link interface
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(PNG REQUIRED)  # FreeType's colour emoji; its static config does not name it

set(TWO_REPLIES_WEB_OUT ${CMAKE_BINARY_DIR}/page CACHE PATH "where the page is written")

set(web_folders platform content flow conversation results stage services scenes app
    backends/sandbox_ads backends/headless backends/sdl backends/sdl/stage backends/web)
set(web_sources)
foreach(dir ${web_folders})
  file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND web_sources ${found})
endforeach()

add_executable(two-replies ${web_sources})
target_include_directories(two-replies PRIVATE ${CMAKE_SOURCE_DIR})
# What emscripten's older libc++ lacks of C++20, ahead of its own headers.
target_include_directories(two-replies SYSTEM BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/web/compat)
target_link_libraries(two-replies PRIVATE SDL2::SDL2-static SDL2_ttf::SDL2_ttf-static
                      SDL2_image::SDL2_image-static SDL2_mixer::SDL2_mixer-static PNG::PNG)
target_compile_definitions(two-replies PRIVATE TWO_REPLIES_ASSETS="/assets"
                           TWO_REPLIES_VERSION="${PROJECT_VERSION}")
# The game's own error paths catch exceptions.
target_compile_options(two-replies PRIVATE -fexceptions -Wno-deprecated-experimental-coroutine
                       # Clang sees unused constants GCC does not; they are reported, not fatal.
                       -Wno-error=unused-const-variable
                       # The desktop's GCC-only warning switches mean nothing to clang.
                       -Wno-unknown-warning-option)

# The fonts keep the paths the window looks them up at.
set(fonts /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf
    /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf)
set(packed "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/README.md")
foreach(font ${fonts})
  list(APPEND packed "SHELL:--preload-file ${font}@${font}")
endforeach()
# SDL's audio calls these JavaScript helpers; emscripten's own SDL port asks for them the same way.
target_link_options(two-replies PRIVATE -fexceptions -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
                    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
                    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-js-helpers.json
                    --js-library ${CMAKE_SOURCE_DIR}/web/sound-start.js ${packed})
set_target_properties(two-replies PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TWO_REPLIES_WEB_OUT}
                      LINK_DEPENDS "${fonts};${CMAKE_SOURCE_DIR}/web/sound-start.js")

# Our page and its glue beside what emscripten wrote.
add_custom_command(TARGET two-replies POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html
                           ${CMAKE_SOURCE_DIR}/web/page.js ${TWO_REPLIES_WEB_OUT})
