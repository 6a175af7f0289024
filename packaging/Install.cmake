# What `cmake --install` puts under the prefix, in the usual layout, and the Debian package
# `cpack -G DEB` makes of it. The binary finds share/two-replies from its own folder, so the
# installed tree can be moved.
include(GNUInstallDirs)
set(app_id ${identity_app_id})
set(data_dest ${CMAKE_INSTALL_DATADIR}/two-replies)
set(doc_dest ${CMAKE_INSTALL_DATADIR}/doc/two-replies)

install(TARGETS two-replies RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(folder ${TWO_REPLIES_ASSET_FOLDERS})
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/${folder} DESTINATION ${data_dest})
endforeach()
install(FILES ${TWO_REPLIES_FONT_FILES} DESTINATION ${data_dest}/fonts)

# The desktop entry and the AppStream metadata are named after the app id, and so is the icon.
# Their names, summaries and comments in each language of content/translations/ (LINGUAS), merged by msgfmt.
configure_file(${CMAKE_SOURCE_DIR}/packaging/desktop.in ${CMAKE_BINARY_DIR}/english/${app_id}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/metainfo.xml.in ${CMAKE_BINARY_DIR}/english/${app_id}.metainfo.xml @ONLY)
set(po_dir ${CMAKE_SOURCE_DIR}/content/translations)
file(GLOB po_files CONFIGURE_DEPENDS ${po_dir}/*.po)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${app_id}.desktop ${CMAKE_BINARY_DIR}/${app_id}.metainfo.xml
  COMMAND msgfmt --desktop --template=${CMAKE_BINARY_DIR}/english/${app_id}.desktop -d ${po_dir}
          -o ${CMAKE_BINARY_DIR}/${app_id}.desktop
  COMMAND msgfmt --xml --template=${CMAKE_BINARY_DIR}/english/${app_id}.metainfo.xml -d ${po_dir}
          -o ${CMAKE_BINARY_DIR}/${app_id}.metainfo.xml
  DEPENDS ${po_files} ${po_dir}/LINGUAS ${CMAKE_BINARY_DIR}/english/${app_id}.desktop
          ${CMAKE_BINARY_DIR}/english/${app_id}.metainfo.xml
  COMMENT "The desktop entry and the AppStream metadata in every language" VERBATIM)
add_custom_target(desktop_files ALL DEPENDS ${CMAKE_BINARY_DIR}/${app_id}.desktop ${CMAKE_BINARY_DIR}/${app_id}.metainfo.xml)
install(FILES ${CMAKE_BINARY_DIR}/${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon at each hicolor size, scaled from the 256-pixel one.
set(icon_sizes 16 24 32 48 64 128 256)
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
add_executable(icon_sizes ${CMAKE_SOURCE_DIR}/packaging/IconSizes.cpp)
target_link_libraries(icon_sizes PRIVATE backend_sdl)
set(icon_files)
foreach(size ${icon_sizes})
  list(APPEND icon_files ${icon_dir}/${size}x${size}/apps/${app_id}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
                   COMMAND icon_sizes ${CMAKE_SOURCE_DIR}/assets/ui/app_icon.png ${icon_dir} ${app_id} ${icon_sizes}
                   DEPENDS icon_sizes ${CMAKE_SOURCE_DIR}/assets/ui/app_icon.png)
add_custom_target(icons ALL DEPENDS ${icon_files})
install(DIRECTORY ${icon_dir}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
# Drawn at 512 by scripts/make-assets, for software centres.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/icon-512.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/512x512/apps
        RENAME ${app_id}.png)

# The manual page in English and in each language of LINGUAS, where man looks for it
# (share/man/fr/man6/…): the translated description from the .po files (packaging/manual.in).
set(man_words ${CMAKE_BINARY_DIR}/manual-words)
add_custom_command(OUTPUT ${man_words}
  COMMAND msgfmt --desktop --keyword=Summary --keyword=Description --template=${CMAKE_SOURCE_DIR}/packaging/manual.in
          -d ${po_dir} -o ${man_words}
  DEPENDS ${po_files} ${po_dir}/LINGUAS ${CMAKE_SOURCE_DIR}/packaging/manual.in
  COMMENT "The manual page's words in every language" VERBATIM)
file(STRINGS ${po_dir}/LINGUAS man_languages REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${po_dir}/LINGUAS)
set(man_pages)
foreach(language "" ${man_languages})
  set(man_page ${CMAKE_BINARY_DIR}/man/${language}/two-replies.6.gz)
  add_custom_command(OUTPUT ${man_page}
                     COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:two-replies> -DVERSION=${PROJECT_VERSION}
                             -DHOMEPAGE=${identity_homepage} -DBUGS=${identity_bugs} -DWORDS=${man_words}
                             -DLANGUAGE=${language} -DOUT=${man_page} -P ${CMAKE_SOURCE_DIR}/packaging/ManPage.cmake
                     DEPENDS two-replies ${man_words} ${CMAKE_SOURCE_DIR}/packaging/ManPage.cmake ${identity_file})
  list(APPEND man_pages ${man_page})
  install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man6)
endforeach()
add_custom_target(man_page ALL DEPENDS ${man_pages})

# The licence file, in Debian's form: the summary and the fonts' licence, then the project's
# licence text, without its title and copyright line, as its Expat paragraph.
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${CMAKE_BINARY_DIR}/copyright.head @ONLY)
file(READ ${CMAKE_BINARY_DIR}/copyright.head copyright)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^[^\n]*\n\nCopyright[^\n]*\n\n" "" licence "${licence}")
string(STRIP "${licence}" licence)
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " licence "${licence}")
string(APPEND copyright " ${licence}\n")
file(WRITE ${CMAKE_BINARY_DIR}/copyright "${copyright}")
install(FILES ${CMAKE_SOURCE_DIR}/CREDITS.md ${CMAKE_BINARY_DIR}/copyright DESTINATION ${doc_dest})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME two-replies)
set(CPACK_PACKAGE_VENDOR "${identity_developer}")
set(CPACK_PACKAGE_CONTACT "${identity_maintainer}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "texting game: pick one of two replies")
set(CPACK_PACKAGE_DESCRIPTION "Each level is one chat between the heroine, who stands on a small 3D
stage typing on her phone, and one correspondent. You pick one of two replies;
a fixed script decides whether the talk goes on, wins the level or loses it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${identity_homepage})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The game loads SDL_mixer itself when sound first opens, so the linker's list does not name it.
# The fonts are links to the font packages' own files.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0 (>= 2.6.0), fonts-noto-core, fonts-noto-color-emoji")
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/changelog.Debian @ONLY)
# Only CPACK_ variables reach the script cpack runs.
set(CPACK_TWO_REPLIES_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.Debian)
set(CPACK_TWO_REPLIES_SYSTEM_FONTS ${TWO_REPLIES_SYSTEM_FONTS})
set(CPACK_TWO_REPLIES_SOURCE ${CMAKE_SOURCE_DIR})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/DebianExtras.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/packaging/CPackProject.cmake)
include(CPack)
