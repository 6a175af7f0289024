# Writes the section 6 manual page from the binary's --help, so the two never disagree:
# cmake -DBINARY=... -DVERSION=... -DHOMEPAGE=... -DBUGS=... -DOUT=two-replies.6.gz -P ManPage.cmake
# Its one-line description and first paragraph come from -DWORDS=FILE (packaging/manual.in with the .po
# files' translations, merged by msgfmt --desktop): with -DLANGUAGE=fr, the French ones; the options, keys
# and files stay English, as --help is.
file(READ ${WORDS} words)
foreach(key Summary Description)
  if(NOT "\n${words}" MATCHES "\n${key}=([^\n]+)")
    message(FATAL_ERROR "${WORDS} has no ${key}")
  endif()
  set(${key} "${CMAKE_MATCH_1}")
  if(LANGUAGE AND "\n${words}" MATCHES "\n${key}\\[${LANGUAGE}\\]=([^\n]+)")
    set(${key} "${CMAKE_MATCH_1}")
  endif()
  # A desktop entry writes a backslash as roff does; a line must not start with roff's control characters.
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" ${key} "${${key}}")
endforeach()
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
.nh
.SH NAME
two\\-replies \\- ${Summary}
.SH SYNOPSIS
.B two\\-replies
[\\fIoptions\\fR]
.SH DESCRIPTION
${Description}
.SH OPTIONS
${options}.SH KEYS
.TP
.B Enter\\fR or \\fBSpace
start a level, continue, try again; close an ad or the settings; press the focused control
.TP
.B 1\\fR or \\fBLeft\\fR, \\fB2\\fR or \\fBRight
the left or the right answer
.TP
.B R
watch the reward video on the win screen
.TP
.B M
sound effects and music off (when either is on) or both on
.TP
.B V
self\\-voicing on or off
.TP
.B Tab\\fR, \\fBShift+Tab
move the keyboard focus over the controls
.TP
.B F11\\fR or \\fBAlt+Enter
full screen and back
.TP
.B Escape
back (quits only with \\fB\\-\\-platform android\\fR)
.PP
To quit, close the window (Alt+F4 on most desktops).
The mouse or a touch screen presses what it points at, and the wheel scrolls the chat.
.SH ENVIRONMENT
.TP
.B XDG_DATA_HOME
the player's data folder is \\fI$XDG_DATA_HOME/TwoReplies/two\\-replies/\\fR,
or \\fI~/.local/share/TwoReplies/two\\-replies/\\fR when it is not set.
.SH FILES
In the player's data folder (another with \\fB\\-\\-data\\-dir\\fR):
.TP
.I settings.db
the levels won, the coins and the settings, each on disk as soon as it is set
.TP
.I analytics.jsonl
one line per run of the game, kept on this computer and sent nowhere
.TP
.I analytics.conf
a line \\fBenabled=0\\fR stops those lines
.SH EXIT STATUS
0 when the game ends, 1 when it cannot start (no display, a data folder in use by another copy),
2 for a bad option.
.SH BUGS
Report them at ${BUGS}.
.SH SEE ALSO
${HOMEPAGE}
")
execute_process(COMMAND gzip -9nc ${OUT}.tmp OUTPUT_FILE ${OUT} RESULT_VARIABLE status)
file(REMOVE ${OUT}.tmp)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed")
endif()
