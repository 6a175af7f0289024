# The game's data folder in the build tree, laid out as it is installed, so that a build plays
# from where it was built: the asset folders linked from the sources, and the fonts cut from
# Debian's font packages, with their licences.
set(TWO_REPLIES_DATA_DIR ${CMAKE_BINARY_DIR}/share/two-replies)
# The fonts the game draws with, and their licences; the browser build packs them from here.
set(TWO_REPLIES_FONTS_DIR ${TWO_REPLIES_DATA_DIR}/fonts)
set(TWO_REPLIES_ASSET_FOLDERS avatars sounds ui)

file(MAKE_DIRECTORY ${TWO_REPLIES_DATA_DIR} ${TWO_REPLIES_FONTS_DIR})
foreach(folder ${TWO_REPLIES_ASSET_FOLDERS})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets/${folder} ${TWO_REPLIES_DATA_DIR}/${folder} SYMBOLIC)
endforeach()

set(TWO_REPLIES_SYSTEM_FONTS /usr/share/fonts/truetype/noto
    CACHE PATH "where fonts-noto-core and fonts-noto-color-emoji put the fonts the game ships")
set(TWO_REPLIES_CJK_FONTS /usr/share/fonts/opentype/noto CACHE PATH "where fonts-noto-cjk puts Noto Sans CJK")
set(TWO_REPLIES_FONT_FILES)
function(copy_font_file source name)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source} is missing: install fonts-noto-core and fonts-noto-color-emoji (scripts/setup)")
  endif()
  add_custom_command(OUTPUT ${TWO_REPLIES_FONTS_DIR}/${name}
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${TWO_REPLIES_FONTS_DIR}/${name}
                     DEPENDS ${source})
  set(TWO_REPLIES_FONT_FILES ${TWO_REPLIES_FONT_FILES} ${TWO_REPLIES_FONTS_DIR}/${name} PARENT_SCOPE)
endfunction()
# Every font is cut to the characters the game can show (web/font-subset.py, as the browser build cuts
# its own), read from where its texts are written: the level files, the .po files and the sources' own
# strings and emoji. The whole fonts are 52 MB. The window and --check-content draw with these cuts, so
# the check passes no character an installed game would show as a box. The Debian package links the
# Latin and emoji fonts to Debian's own (packaging/DebianExtras.cmake); the cuts with "-cut" in their
# names, Japanese and Arabic, stay the game's files there too.
# Japanese and Arabic from the level files, the .po files and Language.cpp (each language's name in its
# own words, for the settings' Language row); the Latin and emoji fonts from the sources' own strings too.
file(GLOB_RECURSE TWO_REPLIES_TEXTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*.chat
     ${CMAKE_SOURCE_DIR}/content/translations/*.po)
list(APPEND TWO_REPLIES_TEXTS ${CMAKE_SOURCE_DIR}/content/Language.cpp)
set(TWO_REPLIES_SOURCE_TEXTS)
foreach(folder app backends content conversation flow platform results scenes services stage)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  list(APPEND TWO_REPLIES_SOURCE_TEXTS ${found})
endforeach()
# cut_font_file(SOURCE NAME TEXTS file... [KERNING_ONLY] [FALLBACK_TO font...]): SOURCE cut to the
# characters of the files TEXTS (web/font-subset.py's --kerning-only and --fallback-to).
function(cut_font_file source name)
  cmake_parse_arguments(CUT "KERNING_ONLY" "" "TEXTS;FALLBACK_TO" ${ARGN})
  set(options)
  if(CUT_KERNING_ONLY)
    list(APPEND options --kerning-only)
  endif()
  if(CUT_FALLBACK_TO)
    list(APPEND options --fallback-to ${CUT_FALLBACK_TO})
  endif()
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source} is missing: install fonts-noto-core, fonts-noto-color-emoji and fonts-noto-cjk (scripts/setup)")
  endif()
  set(subset ${CMAKE_SOURCE_DIR}/web/font-subset.py)
  add_custom_command(OUTPUT ${TWO_REPLIES_FONTS_DIR}/${name}
                     COMMAND /usr/bin/python3 ${subset} ${source} ${TWO_REPLIES_FONTS_DIR}/${name} ${CUT_TEXTS} ${options}
                     DEPENDS ${subset} ${source} ${CUT_TEXTS} ${CUT_FALLBACK_TO}
                     COMMENT "Cutting ${name} down to the game's characters")
  set(TWO_REPLIES_FONT_FILES ${TWO_REPLIES_FONT_FILES} ${TWO_REPLIES_FONTS_DIR}/${name} PARENT_SCOPE)
endfunction()
foreach(font NotoSans-Regular.ttf NotoSans-Bold.ttf NotoColorEmoji.ttf)
  cut_font_file(${TWO_REPLIES_SYSTEM_FONTS}/${font} ${font} TEXTS ${TWO_REPLIES_TEXTS} ${TWO_REPLIES_SOURCE_TEXTS})
endforeach()
# What Noto Sans or the emoji draw is left out of the two: the game looks there first.
set(first_fonts ${TWO_REPLIES_SYSTEM_FONTS}/NotoSans-Regular.ttf ${TWO_REPLIES_SYSTEM_FONTS}/NotoColorEmoji.ttf)
foreach(weight Regular Bold)
  cut_font_file(${TWO_REPLIES_SYSTEM_FONTS}/NotoSansArabic-${weight}.ttf NotoSansArabic-${weight}-cut.ttf
                TEXTS ${TWO_REPLIES_TEXTS} FALLBACK_TO ${first_fonts})
  cut_font_file(${TWO_REPLIES_CJK_FONTS}/NotoSansCJK-${weight}.ttc NotoSansCJKjp-${weight}-cut.otf
                TEXTS ${TWO_REPLIES_TEXTS} KERNING_ONLY FALLBACK_TO ${first_fonts})
endforeach()
foreach(package fonts-noto-core fonts-noto-color-emoji fonts-noto-cjk)
  copy_font_file(/usr/share/doc/${package}/copyright ${package}.copyright)
endforeach()
add_custom_target(game_fonts ALL DEPENDS ${TWO_REPLIES_FONT_FILES})
