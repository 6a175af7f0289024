# The browser build, made by scripts/build-web with emscripten: one page from the game's sources,
# with localStorage in place of SQLite, and no tests. SDL2 and its libraries come from the
# cache that scripts/build-web fills (CMAKE_PREFIX_PATH).

find_package(Threads REQUIRED)  # named by HarfBuzz's link interface
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(PNG REQUIRED)  # FreeType's colour emoji; its static config does not name it
# Right-to-left lines. Found by hand: the cache installs no CMake config for it.
find_path(FRIBIDI_INCLUDE_DIR fribidi.h PATH_SUFFIXES fribidi REQUIRED)
find_library(FRIBIDI_LIBRARY fribidi REQUIRED)

set(TWO_REPLIES_WEB_OUT ${CMAKE_BINARY_DIR}/page CACHE PATH "where the page is written")

set(web_folders platform content flow conversation results stage services scenes app
    backends/sandbox_ads backends/headless backends/sdl backends/sdl/stage backends/web)
set(web_sources)
set(text_sources)  # where the game's texts, and so its emoji, are written
foreach(dir ${web_folders})
  file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND web_sources ${found})
  file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  list(APPEND text_sources ${found})
endforeach()
list(FILTER web_sources EXCLUDE REGEX "/app/RunDesktop\\.cpp$")  # the page runs app/RunWeb.cpp

# The level tables: chatc runs on the build machine, so it is made with the build machine's compiler as a
# project of its own, unless TWO_REPLIES_HOST_CHATC names one already built (build/release/content/compiler/chatc).
set(TWO_REPLIES_HOST_CHATC "" CACHE FILEPATH "chatc built for the build machine; empty: build it here")
set(TWO_REPLIES_HOST_CXX c++ CACHE STRING "the build machine's C++ compiler, for chatc")
if(TWO_REPLIES_HOST_CHATC)
  set(chatc ${TWO_REPLIES_HOST_CHATC})
  set(chatc_depends ${chatc})
else()
  include(ExternalProject)
  set(chatc ${CMAKE_BINARY_DIR}/host-chatc/chatc)
  ExternalProject_Add(host_chatc SOURCE_DIR ${CMAKE_SOURCE_DIR}/content/compiler
                      BINARY_DIR ${CMAKE_BINARY_DIR}/host-chatc
                      CMAKE_ARGS -DCMAKE_CXX_COMPILER=${TWO_REPLIES_HOST_CXX} -DCMAKE_BUILD_TYPE=Release
                      BUILD_ALWAYS ON INSTALL_COMMAND "" BUILD_BYPRODUCTS ${chatc})
  set(chatc_depends host_chatc ${chatc})
endif()
include(${CMAKE_SOURCE_DIR}/content/Tables.cmake)
content_tables(${chatc} "${chatc_depends}" table_sources table_include)
# A page has no command line: none of its modes (the driver and its JSON snapshots, the content
# check and the writers' level files, the conversation map) is linked.
list(REMOVE_ITEM web_sources ${CMAKE_SOURCE_DIR}/app/Options.cpp ${CMAKE_SOURCE_DIR}/app/SessionDriver.cpp
     ${CMAKE_SOURCE_DIR}/app/Snapshot.cpp ${CMAKE_SOURCE_DIR}/backends/headless/Driver.cpp
     ${CMAKE_SOURCE_DIR}/app/ContentFit.cpp ${CMAKE_SOURCE_DIR}/app/PlayedFile.cpp
     ${CMAKE_SOURCE_DIR}/content/ContentCheck.cpp ${CMAKE_SOURCE_DIR}/content/ConversationMap.cpp)
file(GLOB chat_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/levels/*.chat)
list(APPEND text_sources ${chat_files})

add_executable(two-replies ${web_sources} ${table_sources})
target_include_directories(two-replies PRIVATE ${CMAKE_SOURCE_DIR} ${table_include})
add_dependencies(two-replies content_index)
# What emscripten's older libc++ lacks of C++20, ahead of its own headers.
target_include_directories(two-replies SYSTEM BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/web/compat)
target_link_libraries(two-replies PRIVATE SDL2::SDL2-static SDL2_ttf::SDL2_ttf-static
                      SDL2_image::SDL2_image-static SDL2_mixer::SDL2_mixer-static PNG::PNG ${FRIBIDI_LIBRARY})
target_include_directories(two-replies SYSTEM PRIVATE ${FRIBIDI_INCLUDE_DIR})
target_compile_definitions(two-replies PRIVATE TWO_REPLIES_ASSETS="/assets"
                           TWO_REPLIES_VERSION="${PROJECT_VERSION}")
# The game's own error paths catch exceptions: WebAssembly's own (Chrome 95, Firefox 100, Safari 15.2 and
# later), 4 kB less of the compressed wasm and 1.5 kB less of its script than emscripten's JavaScript ones.
target_compile_options(two-replies PRIVATE -fwasm-exceptions -Wno-deprecated-experimental-coroutine
                       # Clang sees unused constants GCC does not; they are reported, not fatal.
                       -Wno-error=unused-const-variable
                       # The desktop's GCC-only warning switches mean nothing to clang.
                       -Wno-unknown-warning-option)

# What the page ships is cut for mobile data, from the sources at every build. The fonts go in the
# data folder's fonts/, where the window looks them up, and hold only the characters the game's sources can show
# (web/font-subset.py; the whole three are 12 MB), without the hinting programs the page's FreeType
# has no interpreter for (web/libraries.sh); the assets are copied with the sounds as Ogg
# and the pictures made smaller (web/pack-assets.sh). What the splash screen shows is packed into
# the game's .data, needed for its first frame, with its text font cut to the splash's one label;
# what the start screen and the first chat show (the whole fonts, emoji, the pictures, the avatars)
# goes into start.data, which the page fetches once the game shows, and the splash stays until it
# is in; the sounds go into rest.data, fetched after (web/publish.py, page.js).
file(GLOB_RECURSE content_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
list(FILTER content_texts EXCLUDE REGEX "\\.(cpp|h)$")  # those are in text_sources already
list(APPEND text_sources ${content_texts})
set(noto /usr/share/fonts/truetype/noto)
set(fonts ${CMAKE_BINARY_DIR}/fonts)
set(cut_fonts)
foreach(font NotoSans-Regular NotoSans-Bold NotoColorEmoji)
  set(cut ${fonts}/${font}.ttf)
  add_custom_command(OUTPUT ${cut}
                     COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/web/font-subset.py ${noto}/${font}.ttf ${cut}
                             --unhinted ${text_sources}
                     DEPENDS ${CMAKE_SOURCE_DIR}/web/font-subset.py ${noto}/${font}.ttf ${text_sources}
                     COMMENT "Cutting ${font} down to the game's characters")
  list(APPEND cut_fonts ${cut})
endforeach()
set(splash_text "Loading…")  # the splash's one label (scenes/SampleScene.cpp, buildSplash), in every language
file(GLOB po_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/translations/*.po)
set(splash_font ${fonts}/splash/NotoSans-Regular.ttf)
add_custom_command(OUTPUT ${splash_font}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${fonts}/splash
                   COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/web/font-subset.py ${noto}/NotoSans-Regular.ttf
                           ${splash_font} --unhinted --text ${splash_text} ${po_files}
                   DEPENDS ${CMAKE_SOURCE_DIR}/web/font-subset.py ${CMAKE_SOURCE_DIR}/web/page_texts.py
                           ${noto}/NotoSans-Regular.ttf ${po_files}
                   COMMENT "Cutting NotoSans-Regular down to the splash's text")
list(APPEND cut_fonts ${splash_font})
set(splash_assets ui/logo.png ui/heroine.png)  # what the splash screen draws besides its text
set(rest_assets sounds)  # what neither the start screen nor the first chat draws
set(unused_assets ui/app_icon.png)  # the window's icon: a page has its own (web/publish.py)
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(web_assets ${CMAKE_BINARY_DIR}/assets)
set(web_assets_stamp ${CMAKE_BINARY_DIR}/assets.stamp)
add_custom_command(OUTPUT ${web_assets_stamp}
                   COMMAND ${CMAKE_SOURCE_DIR}/web/pack-assets.sh ${CMAKE_SOURCE_DIR}/assets ${web_assets} ${splash_assets} -- ${rest_assets} -- ${unused_assets}
                   COMMAND ${CMAKE_COMMAND} -E touch ${web_assets_stamp}
                   DEPENDS ${CMAKE_SOURCE_DIR}/web/pack-assets.sh ${asset_files}
                   COMMENT "Packing the assets for mobile data")
add_custom_target(web_files DEPENDS ${cut_fonts} ${web_assets_stamp})
add_dependencies(two-replies web_files)
set(packed "SHELL:--preload-file ${splash_font}@/assets/fonts/NotoSans-Regular.ttf"
    "SHELL:--preload-file ${web_assets}/first@/assets")
# What each language brings to the page, fetched only when it is chosen, so that a first visit sends
# none of it (English is the game's own text and brings nothing): its .po cut to what the game shows
# (app/PageTranslations.cpp reads it) and any FONT of its own (a file, opened from the fonts
# with the others). Adding a language is one line.
set(po_dir ${CMAKE_SOURCE_DIR}/content/translations)
set(language_files)
set(language_sources)
function(page_language code po_name)
  set(data ${CMAKE_BINARY_DIR}/translations/${po_name})
  add_custom_command(OUTPUT ${data} COMMAND ${chatc} po-data ${data} ${po_dir}/${po_name}
                     DEPENDS ${po_dir}/${po_name} ${chatc_depends} COMMENT "chatc: ${po_name} for the page" VERBATIM)
  set(files language-${code}=${data}@/assets/translations/${po_name})
  foreach(font ${ARGN})
    cmake_path(GET font FILENAME name)
    list(APPEND files language-${code}=${font}@/assets/fonts/${name})
  endforeach()
  set(language_files ${language_files} ${files} PARENT_SCOPE)
  set(language_sources ${language_sources} ${data} ${ARGN} PARENT_SCOPE)
endfunction()
page_language(es es.po)
page_language(pt-BR pt_BR.po)
page_language(de de.po)
page_language(fr fr.po)
# Japanese's and Arabic's fonts cut as the data folder's are, TrueType outlines for Japanese (the
# page's FreeType reads no CFF), under the same names, where the text code looks for them.
function(page_font source cut)
  cmake_path(GET cut PARENT_PATH folder)
  add_custom_command(OUTPUT ${cut} COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                     COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/web/font-subset.py
                             ${source} ${cut} --unhinted ${TWO_REPLIES_TEXTS} ${ARGN} --fallback-to ${first_fonts}
                     DEPENDS ${CMAKE_SOURCE_DIR}/web/font-subset.py ${CMAKE_SOURCE_DIR}/web/page_texts.py
                             ${source} ${TWO_REPLIES_TEXTS} ${first_fonts}
                     COMMENT "Cutting ${source} for the page")
endfunction()
set(japanese_fonts)
set(arabic_fonts)
foreach(weight Regular Bold)
  page_font(${TWO_REPLIES_CJK_FONTS}/NotoSansCJK-${weight}.ttc ${fonts}/ja/NotoSansCJKjp-${weight}-cut.otf
            --kerning-only --truetype)
  list(APPEND japanese_fonts ${fonts}/ja/NotoSansCJKjp-${weight}-cut.otf)
  page_font(${noto}/NotoSansArabic-${weight}.ttf ${fonts}/ar/NotoSansArabic-${weight}-cut.ttf)
  list(APPEND arabic_fonts ${fonts}/ar/NotoSansArabic-${weight}-cut.ttf)
endforeach()
page_language(ja ja.po ${japanese_fonts})
page_language(ar ar.po ${arabic_fonts})

set(late_files start=${fonts}/NotoSans-Regular.ttf@/assets/fonts/NotoSans-Regular.ttf
    start=${fonts}/NotoSans-Bold.ttf@/assets/fonts/NotoSans-Bold.ttf
    start=${fonts}/NotoColorEmoji.ttf@/assets/fonts/NotoColorEmoji.ttf start=${web_assets}/start@/assets
    rest=${web_assets}/rest@/assets)

# Built for size: the first download is most of the wait on a phone. SDL's renderer uses no WebGL
# extension, so none is turned on: turning on all of them took 60 ms before the first frame.
# Link-time optimisation across the game's sources takes a further 11 kB off the compressed wasm.
target_compile_options(two-replies PRIVATE -Oz -flto)
# No eval: the page's Content-Security-Policy allows none (web/publish.py).
target_link_options(two-replies PRIVATE -Oz -flto -sMALLOC=emmalloc -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
                    -sDYNAMIC_EXECUTION=0)

# SDL's audio calls these JavaScript helpers; emscripten's own SDL port asks for them the same way.
target_link_options(two-replies PRIVATE -fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
                    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_two_replies_press
                    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-js-helpers.json
                    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/sound-start.js"
                    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/framebuffer-status.js" ${packed})
set(linked ${CMAKE_BINARY_DIR}/linked)
set_target_properties(two-replies PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${linked}
                      LINK_DEPENDS "${cut_fonts};${web_assets_stamp};${CMAKE_SOURCE_DIR}/web/sound-start.js;${CMAKE_SOURCE_DIR}/web/framebuffer-status.js")
# Binaryen's size passes run again until they find nothing more (2.4 kB off the compressed wasm);
# the first kilobyte of memory is emscripten's unused gap, so loads and stores near address 0 fold.
find_program(wasm_opt wasm-opt REQUIRED)
add_custom_command(TARGET two-replies POST_BUILD
                   COMMAND ${wasm_opt} -Oz --converge --low-memory-unused --enable-exception-handling
                           --enable-mutable-globals ${linked}/two-replies.wasm -o ${linked}/two-replies.wasm
                   VERBATIM)

# The page as served: versioned names, the manifest, the icons and the service worker, each file
# precompressed beside itself (web/publish.py).
set(page_sources ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/page.js ${CMAKE_SOURCE_DIR}/web/accessible.js
    ${CMAKE_SOURCE_DIR}/web/sw.js
    ${CMAKE_SOURCE_DIR}/web/publish.py ${CMAKE_SOURCE_DIR}/web/page_texts.py ${CMAKE_SOURCE_DIR}/assets/ui/app_icon.png
    ${CMAKE_SOURCE_DIR}/docs/web-phone.png)
file(GLOB page_translations CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/translations/*.po)
list(APPEND page_sources ${page_translations})
add_custom_command(OUTPUT ${TWO_REPLIES_WEB_OUT}/index.html
                   COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/web/publish.py ${linked} ${CMAKE_SOURCE_DIR}/web
                           ${CMAKE_SOURCE_DIR}/assets/ui/app_icon.png ${CMAKE_SOURCE_DIR}/docs/web-phone.png
                           ${TWO_REPLIES_WEB_OUT} ${late_files} ${language_files}
                           > ${linked}/published.txt
                   DEPENDS two-replies ${page_sources} ${web_assets_stamp} ${cut_fonts} ${language_sources}
                   COMMENT "Publishing the page")
add_custom_target(page ALL DEPENDS ${TWO_REPLIES_WEB_OUT}/index.html)
