#include "backends/sqlite/SettingsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

// "T2RP", written into every settings file this game makes, so another program's file is never
// taken for one of ours.
constexpr int kApplicationId = 0x54325250;
// Exactly as SQLite keeps it in its schema table, which is how a file's table is checked.
constexpr const char* kCreateTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT";

// Unlinks the temporary name whatever happens; the file lives on under the name it was linked to.
class TemporaryName {
public:
    explicit TemporaryName(std::string pattern) : path_(std::move(pattern)) {
        const int fd = mkstemp(path_.data());
        if (fd < 0) ThrowErrno("cannot create " + path_);
        close(fd);
    }
    ~TemporaryName() { unlink(path_.c_str()); }
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A new name in a folder survives a power cut only once the folder itself is synced.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) ThrowErrno("cannot open " + folder.string());
    const int rc = fsync(fd);
    close(fd);
    if (rc != 0) ThrowErrno("cannot sync " + folder.string());
}

}  // namespace

void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

void CreateSettingsFile(const std::string& path) {
    const TemporaryName building(path + ".new-XXXXXX");
    {
        SqliteDatabase db(building.path(), SQLITE_OPEN_READWRITE);
        db.exec(("PRAGMA application_id = " + std::to_string(kApplicationId) +
                 "; PRAGMA journal_mode = WAL; " + kCreateTable)
                    .c_str());
    }  // the last connection's close folds the journal into the file
    if (link(building.path().c_str(), path.c_str()) != 0 && errno != EEXIST)
        ThrowErrno("cannot create " + path);
    SyncFolder(std::filesystem::path(path).parent_path());
}

void CheckSettingsFile(const SqliteDatabase& db) {
    try {
        if (db.queryInt("PRAGMA application_id") != kApplicationId)
            throw UnusableSettingsFile("it is not a settings file of this game");
        if (db.queryText("SELECT sql FROM sqlite_schema WHERE name = 'settings'") != kCreateTable)
            throw UnusableSettingsFile("its settings table is not this game's");
        const std::string check = db.queryText("PRAGMA quick_check");
        if (check != "ok") throw UnusableSettingsFile("damaged: " + check);
    } catch (const SqliteError& error) {
        const int primary = error.code() & 0xff;
        if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) throw UnusableSettingsFile(error.what());
        throw;
    }
}

std::map<std::string, int> ReadSettings(SqliteStatement& selectAll) {
    std::map<std::string, int> values;
    while (selectAll.step()) values[selectAll.columnText(0)] = selectAll.columnInt(1);
    return values;
}
