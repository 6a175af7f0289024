# The game's data folder in the build tree, laid out as it is installed, so that a build plays
# from where it was built: the asset folders linked from the sources, and the fonts copied from
# Debian's font packages with their licences.
set(TWO_REPLIES_DATA_DIR ${CMAKE_BINARY_DIR}/share/two-replies)
# The fonts the game draws with, and their licences; the browser build packs them from here.
set(TWO_REPLIES_FONTS_DIR ${TWO_REPLIES_DATA_DIR}/fonts)
set(TWO_REPLIES_ASSET_FOLDERS avatars sounds ui)

file(MAKE_DIRECTORY ${TWO_REPLIES_DATA_DIR})
foreach(folder ${TWO_REPLIES_ASSET_FOLDERS})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets/${folder} ${TWO_REPLIES_DATA_DIR}/${folder} SYMBOLIC)
endforeach()

set(TWO_REPLIES_SYSTEM_FONTS /usr/share/fonts/truetype/noto
    CACHE PATH "where fonts-noto-core and fonts-noto-color-emoji put the fonts the game ships")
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
foreach(font NotoSans-Regular.ttf NotoSans-Bold.ttf NotoColorEmoji.ttf)
  copy_font_file(${TWO_REPLIES_SYSTEM_FONTS}/${font} ${font})
endforeach()
# Japanese and Arabic, cut to the characters the game's texts hold (the whole fonts are 40 MB):
# the cuts are the game's own files, "-cut" in their names, kept with their licences everywhere.
set(TWO_REPLIES_CJK_FONTS /usr/share/fonts/opentype/noto CACHE PATH "where fonts-noto-cjk puts Noto Sans CJK")
# Language.cpp holds each language's name in its own words, for the settings' Language row.
file(GLOB_RECURSE TWO_REPLIES_TEXTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*.chat
     ${CMAKE_SOURCE_DIR}/content/translations/*.po)
list(APPEND TWO_REPLIES_TEXTS ${CMAKE_SOURCE_DIR}/content/Language.cpp)
function(cut_font_file source name)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source} is missing: install fonts-noto-core and fonts-noto-cjk (scripts/setup)")
  endif()
  set(subset ${CMAKE_SOURCE_DIR}/web/font-subset.py)
  add_custom_command(OUTPUT ${TWO_REPLIES_FONTS_DIR}/${name}
                     COMMAND /usr/bin/python3 ${subset} ${source} ${TWO_REPLIES_FONTS_DIR}/${name} ${TWO_REPLIES_TEXTS}
                     DEPENDS ${subset} ${source} ${TWO_REPLIES_TEXTS}
                     COMMENT "Cutting ${name} down to the game's characters")
  set(TWO_REPLIES_FONT_FILES ${TWO_REPLIES_FONT_FILES} ${TWO_REPLIES_FONTS_DIR}/${name} PARENT_SCOPE)
endfunction()
foreach(weight Regular Bold)
  cut_font_file(${TWO_REPLIES_SYSTEM_FONTS}/NotoSansArabic-${weight}.ttf NotoSansArabic-${weight}-cut.ttf)
  cut_font_file(${TWO_REPLIES_CJK_FONTS}/NotoSansCJK-${weight}.ttc NotoSansCJKjp-${weight}-cut.otf)
endforeach()
foreach(package fonts-noto-core fonts-noto-color-emoji fonts-noto-cjk)
  copy_font_file(/usr/share/doc/${package}/copyright ${package}.copyright)
endforeach()
add_custom_target(game_fonts ALL DEPENDS ${TWO_REPLIES_FONT_FILES})
