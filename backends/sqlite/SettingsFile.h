// The settings file's format: the mark that tells it is ours, its one table, and how it is made.
#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include "backends/sqlite/SqliteHandle.h"

// Why a file in the settings file's place holds no settings of ours: it is moved aside, not read.
class UnusableSettingsFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kSelectAllSettings = "SELECT key, value FROM settings";

// Builds the file under a temporary name and links it into place, so a kill never leaves a
// half-made settings file; when another copy of the game got there first, its file stays.
void CreateSettingsFile(const std::string& path);

// Throws UnusableSettingsFile unless db holds this game's settings, undamaged; SqliteError when
// the file cannot be read at all.
void CheckSettingsFile(const SqliteDatabase& db);

std::map<std::string, int> ReadSettings(SqliteStatement& selectAll);

// The last failed system call's errno as a std::system_error.
[[noreturn]] void ThrowErrno(const std::string& what);
