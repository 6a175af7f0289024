# Run by cpack on the staged tree before it is packed: the files only a Debian package carries.
set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/share)
file(MAKE_DIRECTORY ${staged}/lintian/overrides)
file(COPY_FILE ${CPACK_TWO_REPLIES_PACKAGING}/lintian-overrides ${staged}/lintian/overrides/two-replies)
execute_process(COMMAND gzip -9nc ${CPACK_TWO_REPLIES_CHANGELOG} OUTPUT_FILE ${staged}/doc/two-replies/changelog.Debian.gz
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${CPACK_TWO_REPLIES_CHANGELOG}")
endif()
