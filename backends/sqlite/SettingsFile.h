// The settings file's format: the mark that tells it is ours, its one table, how it is made,
// opened and read, and what can still be read from one that is damaged.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/sqlite/SqliteHandle.h"

// Why a file in the settings file's place holds no settings of ours: it is moved aside, not read.
class UnusableSettingsFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kSelectAllSettings = "SELECT key, value FROM settings";

// The store's connection: every set is a synced WAL commit; the WAL index is kept in the
// connection's own memory, so no shared-memory file is ever made or mapped, and the file is held
// exclusively from the first read until the connection closes. Throws SqliteError when the file
// cannot be written.
SqliteDatabase OpenForWriting(const std::string& path);

// Builds the file with the seed values under a temporary name and links it into place, so a kill
// never leaves a half-made settings file.
void CreateSettingsFile(const std::string& path, const std::map<std::string, int>& seed);

// Throws UnusableSettingsFile unless the file holds this game's settings, undamaged, indexes
// included; SqliteError when it cannot be read at all. Reads without writing, whatever lies beside.
void CheckSettingsFile(const std::string& path);

std::map<std::string, int> ReadSettings(SqliteStatement& selectAll);

// What a settings file still gives, read row by row without writing to it or beside it.
struct SettingsRemains {
    std::map<std::string, int> values;
    std::vector<std::string> unreadable;  // keys its index names whose values cannot be read
    bool partLost = false;                // some rows cannot be read and their keys are not known
    bool journalLost = false;             // read without its journal, which held commits
};

// Nothing when the file is not this game's settings file or cannot be opened.
SettingsRemains ReadSettingsRemains(const std::string& path);

// The last failed system call's errno as a std::system_error.
[[noreturn]] void ThrowErrno(const std::string& what);
