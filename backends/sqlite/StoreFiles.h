// The files at a settings file's path and beside it, looked at without opening them (a named pipe
// would block), and moved aside whole so nothing found is ever lost.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

// The journal files SQLite names after a database: "" is the database itself.
inline constexpr std::array<const char*, 3> kJournalSuffixes = {"-wal", "-shm", "-journal"};

// What is wrong with what lies at path for a file SQLite should open, as "it is ..." says it;
// nothing when it is a regular file or when nothing is there. A symbolic link is followed
// only when followLinks is set, and a link that leads nowhere is named as such.
std::optional<std::string> NotAFile(const std::string& path, bool followLinks);

bool Exists(const std::string& path);

// Renames path + suffix to stem + suffix for every suffix whose file exists, the stem being
// path.<label>-<UTC time>, never replacing a file; returns the paths moved to.
std::vector<std::string> MoveAside(const std::string& path, const std::string& label,
                                   const std::vector<std::string>& suffixes);

// "a", "b" and "c" as a list of quoted names.
std::string QuotedList(const std::vector<std::string>& names);
