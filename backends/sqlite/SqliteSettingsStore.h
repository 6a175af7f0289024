// The game's settings in one SQLite file. Each set is its own synced transaction, so a kill right
// after it loses nothing. One running game owns a data folder at a time.
#pragma once

#include <sys/types.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "backends/sqlite/SqliteHandle.h"
#include "platform/Log.h"
#include "platform/Services.h"

// Opens <dataDir>/settings.db, making the folder and the file when missing, and owns the folder
// until the store is destroyed: throws engine::DataFolderInUse, having touched nothing, while
// another process owns it. Otherwise never fails: whatever is wrong with the file or the journal
// files beside it gets one warning on log. A file that holds no settings of ours is moved aside
// (kept) and a new one starts with every value it still gave; a file that cannot be written
// leaves the game playing on settings kept in memory, read from the file as far as it can be.
std::unique_ptr<engine::SettingsStore> OpenSettingsStore(const std::string& dataDir, engine::Log& log);

class SqliteSettingsStore final : public engine::SettingsStore {
public:
    // db is open on a writable file that CheckSettingsFile accepted; path names it in warnings.
    SqliteSettingsStore(SqliteDatabase db, std::string path, engine::Log& log);

    int getInt(const std::string& key) override;
    void setInt(const std::string& key, int value) override;
    // One synced transaction for all the values.
    void setMany(const std::map<std::string, int>& values) override;
    std::map<std::string, int> all() override;

private:
    void requireSameFile() const;
    // The first failed read or write warns once; from then on values live in memory, starting from
    // what the file still gives, so play goes on and the file keeps what it held.
    void keepInMemory(const std::string& failure, const SqliteError& error);

    SqliteDatabase db_;
    SqliteStatement select_;
    SqliteStatement upsert_;
    SqliteStatement selectAll_;
    std::string path_;
    std::pair<dev_t, ino_t> file_;  // the file path_ led to when the store opened
    engine::Log& log_;
    std::unique_ptr<engine::MemorySettingsStore> memory_;
};
