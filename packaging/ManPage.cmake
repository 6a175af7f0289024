# Writes the section 6 manual page from the binary's --help, so the two never disagree:
# cmake -DBINARY=... -DVERSION=... -DOUT=two-replies.6.gz -P ManPage.cmake
execute_process(COMMAND ${BINARY} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${BINARY} --help failed")
endif()
string(REPLACE "\\" "\\\\" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(REGEX REPLACE "\n$" "" help "${help}")
string(ASCII 31 semicolon)  # kept out of the way of CMake's list separator
string(REPLACE ";" "${semicolon}" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(options "")
foreach(line ${lines})
  # "  --name ARG   what it does": a tagged paragraph each; the lines above are the summary.
  if(line MATCHES "^  (\\\\-\\\\-[^ ]+( [A-Z][A-Za-z.]*)?) +(.*)$")
    set(text "${CMAKE_MATCH_3}")
    string(REGEX REPLACE " ([A-Z][A-Za-z.]*)$" " \\\\fI\\1\\\\fR" tag "${CMAKE_MATCH_1}")
    string(APPEND options ".TP\n\\fB${tag}\n${text}\n")
  elseif(line MATCHES "^ +(.*)$")
    string(APPEND options "${CMAKE_MATCH_1}\n")
  endif()
endforeach()
string(REPLACE "${semicolon}" ";" options "${options}")
file(WRITE ${OUT}.tmp ".TH TWO\\-REPLIES 6 \"\" \"two\\-replies ${VERSION}\" \"Games\"
.SH NAME
two\\-replies \\- a texting game: pick one of two replies
.SH SYNOPSIS
.B two\\-replies
[\\fIoptions\\fR]
.SH DESCRIPTION
Each level is one chat between the heroine and a correspondent. You pick one of two replies;
a fixed script decides whether the talk goes on, wins the level or loses it.
Without options the game opens its window; F11 or Alt+Enter switch to full screen.
.SH OPTIONS
${options}.SH FILES
.TP
.I ~/.local/share/TwoReplies/two\\-replies/settings.db
the levels won and the coins (another folder with \\fB\\-\\-data\\-dir\\fR)
.SH EXIT STATUS
0 when the game ends, 1 when it cannot start (no display, a data folder in use by another copy),
2 for a bad option.
")
execute_process(COMMAND gzip -9nc ${OUT}.tmp OUTPUT_FILE ${OUT} RESULT_VARIABLE status)
file(REMOVE ${OUT}.tmp)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed")
endif()
