#include "backends/sqlite/SqliteSettingsStore.h"

#include <sys/stat.h>

#include "backends/sqlite/SettingsFile.h"

namespace {

// Which file a name leads to, so a file deleted or replaced under the game is noticed.
std::pair<dev_t, ino_t> FileAt(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return {};
    return {info.st_dev, info.st_ino};
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(SqliteDatabase db, std::string path, engine::Log& log)
    : db_(std::move(db)),
      select_(db_.prepare("SELECT value FROM settings WHERE key = ?1")),
      upsert_(db_.prepare("INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET "
                          "value = excluded.value")),
      selectAll_(db_.prepare(kSelectAllSettings)),
      path_(std::move(path)),
      file_(FileAt(path_)),
      log_(log) {}

int SqliteSettingsStore::getInt(const std::string& key) {
    if (!memory_) {
        try {
            select_.bind(1, key);
            const int value = select_.step() ? select_.columnInt(0) : 0;
            select_.reset();
            return value;
        } catch (const SqliteError& error) {
            keepInMemory("could not be read", error);
        }
    }
    return memory_->getInt(key);
}

void SqliteSettingsStore::setInt(const std::string& key, int value) {
    if (!memory_) {
        try {
            requireSameFile();
            upsert_.bind(1, key).bind(2, value).step();
            return;
        } catch (const SqliteError& error) {
            keepInMemory("could not save \"" + key + "\"", error);
        }
    }
    memory_->setInt(key, value);
}

void SqliteSettingsStore::setMany(const std::map<std::string, int>& values) {
    if (!memory_) {
        try {
            requireSameFile();
            db_.exec("BEGIN IMMEDIATE");
            try {
                for (const auto& [key, value] : values) upsert_.bind(1, key).bind(2, value).step();
                db_.exec("COMMIT");
                return;
            } catch (const SqliteError&) {
                sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
                throw;
            }
        } catch (const SqliteError& error) {
            std::string keys;
            for (const auto& entry : values) keys += (keys.empty() ? "\"" : ", \"") + entry.first + "\"";
            keepInMemory("could not save " + keys, error);
        }
    }
    memory_->setMany(values);
}

// SQLite would go on writing to a deleted file, and lose it all when the game quits.
void SqliteSettingsStore::requireSameFile() const {
    if (FileAt(path_) != file_)
        throw SqliteError(SQLITE_READONLY_DBMOVED, "the file was deleted or replaced while the game ran");
}

std::map<std::string, int> SqliteSettingsStore::all() {
    if (!memory_) {
        try {
            return ReadSettings(selectAll_);
        } catch (const SqliteError& error) {
            keepInMemory("could not be read", error);
        }
    }
    return memory_->all();
}

void SqliteSettingsStore::keepInMemory(const std::string& failure, const SqliteError& error) {
    std::map<std::string, int> readable;
    try {
        readable = ReadSettings(selectAll_);
    } catch (const SqliteError&) {
        // Nothing more to read: the warning below already names what is wrong with the file.
    }
    memory_ = std::make_unique<engine::MemorySettingsStore>(std::move(readable));
    log_.Warning("Settings file \"" + path_ + "\" " + failure + " (" + error.what() +
                 "); changes stay in memory until the game quits.");
}
