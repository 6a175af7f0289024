// Checks .chat files before a build, as `two-replies --check-content FILE...` and chatc do.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

#include "content/compiler/ChatLevel.h"

// Prints each file's faults and warnings as "file:line: message", then each level's endings table;
// returns 1 when any file has a fault, else 0.
int CheckChatFiles(std::span<const std::string> paths, std::ostream& out, const TextFit& fit = {});

// Why the level files cannot make the rotation (names, numbering, count), one line each, or "".
std::string LevelFilesFault(std::span<const std::string> files);

// The whole text of a file, or nothing when it cannot be read.
std::optional<std::string> ReadChatFile(const std::string& path);
// True for the file of catalogue entries without a conversation.
bool IsUnplayedFile(std::string_view path);
