# Run by cpack on the staged tree before it is packed: the Debian package's own layout. The game
# goes to /usr/games, and its Latin and emoji fonts, which the build cut to the game's characters, are
# links to the whole fonts of the packages it depends on; the Japanese and Arabic cuts stay files;
# `cmake --install` keeps copies, so an installed tree can be moved anywhere.
set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr)
file(MAKE_DIRECTORY ${staged}/games)
file(RENAME ${staged}/bin/two-replies ${staged}/games/two-replies)
file(REMOVE_RECURSE ${staged}/bin)

set(fonts ${staged}/share/two-replies/fonts)
file(GLOB bundled RELATIVE ${fonts} ${fonts}/*)
list(FILTER bundled EXCLUDE REGEX "-cut\\.|\\.copyright$")  # the game's own cuts stay, with their licences
foreach(name ${bundled})
  file(REMOVE ${fonts}/${name})
  if(name MATCHES "\\.ttf$")
    # Relative, as Debian wants links within /usr.
    cmake_path(RELATIVE_PATH CPACK_TWO_REPLIES_SYSTEM_FONTS BASE_DIRECTORY /usr/share/two-replies/fonts
               OUTPUT_VARIABLE system_fonts)
    file(CREATE_LINK ${system_fonts}/${name} ${fonts}/${name} SYMBOLIC)
  endif()
endforeach()

execute_process(COMMAND gzip -9nc ${CPACK_TWO_REPLIES_CHANGELOG}
                OUTPUT_FILE ${staged}/share/doc/two-replies/changelog.Debian.gz RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${CPACK_TWO_REPLIES_CHANGELOG}")
endif()
