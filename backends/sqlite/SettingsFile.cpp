#include "backends/sqlite/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>

#include "backends/sqlite/StoreFiles.h"

namespace {

namespace fs = std::filesystem;

// "T2RP", written into every settings file this game makes, so another program's file is never
// taken for one of ours.
constexpr int kApplicationId = 0x54325250;
// Exactly as SQLite keeps it in its schema table, which is how a file's table is checked.
constexpr const char* kCreateTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT";
constexpr const char* kDurable = "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL";
// Set before the first read, it keeps the WAL index in the connection's memory.
constexpr const char* kExclusive = "PRAGMA locking_mode = EXCLUSIVE";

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
void SyncFolder(const fs::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) ThrowErrno("cannot open " + folder.string());
    const int rc = fsync(fd);
    close(fd);
    if (rc != 0) ThrowErrno("cannot sync " + folder.string());
}

std::string UriPath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri;
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri;
}

SqliteDatabase OpenExclusive(const std::string& path) {
    SqliteDatabase db(path, SQLITE_OPEN_READWRITE);
    db.exec(kExclusive);
    return db;
}

// Reading never changes the file nor makes one beside it. Only a WAL that holds commits is read
// (SQLite would make an empty one), by a read-only connection that takes no locks, as this
// process owns the data folder, so it needs no shared-memory file, and never folds the WAL in. A
// journal that is not a regular file is never opened (a named pipe would block).
SqliteDatabase OpenForReading(const std::string& path, bool withJournals) {
    struct stat wal {};
    withJournals &= lstat((path + "-wal").c_str(), &wal) == 0 && S_ISREG(wal.st_mode) && wal.st_size > 0;
    for (const char* suffix : kJournalSuffixes) withJournals &= !NotAFile(path + suffix, false);
    const std::string uri =
        "file:" + UriPath(path) + (withJournals ? "?mode=ro&vfs=unix-none" : "?immutable=1");
    SqliteDatabase db(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (withJournals) {
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        db.exec(kExclusive);
    }
    return db;
}

void CheckOurs(const SqliteDatabase& db) {
    if (db.queryInt("PRAGMA application_id") != kApplicationId)
        throw UnusableSettingsFile("it is not a settings file of this game");
    if (db.queryText("SELECT sql FROM sqlite_schema WHERE name = 'settings'") != kCreateTable)
        throw UnusableSettingsFile("its settings table is not this game's");
}

// Steps through a query's rows until they end or one cannot be read; says whether all were read.
template <typename Row>
bool ReadRows(const SqliteDatabase& db, const char* sql, const Row& row) {
    try {
        SqliteStatement statement = db.prepare(sql);
        while (statement.step()) row(statement);
        return true;
    } catch (const SqliteError&) {
        return false;
    }
}

// The table holds the values and its index only their keys: whichever of the two is damaged, the
// other tells what is still there or what was lost.
SettingsRemains RemainsOf(const SqliteDatabase& db) {
    SettingsRemains remains;
    const bool tableRead =
        ReadRows(db, "SELECT key, value FROM settings NOT INDEXED WHERE typeof(value) = 'integer'",
                 [&](const SqliteStatement& row) { remains.values[row.columnText(0)] = row.columnInt(1); });
    std::set<std::string> keys;
    const bool indexRead = ReadRows(db, "SELECT key FROM settings INDEXED BY sqlite_autoindex_settings_1",
                                    [&](const SqliteStatement& row) { keys.insert(row.columnText(0)); });
    for (const std::string& key : keys)
        if (!remains.values.contains(key)) remains.unreadable.push_back(key);
    remains.partLost = !tableRead && !indexRead;
    return remains;
}

}  // namespace

void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

void CreateSettingsFile(const std::string& path, const std::map<std::string, int>& seed) {
    const TemporaryName building(path + ".new-XXXXXX");
    {
        SqliteDatabase db = OpenExclusive(building.path());
        db.exec(("PRAGMA application_id = " + std::to_string(kApplicationId) + "; " + kDurable + "; BEGIN; " +
                 kCreateTable)
                    .c_str());
        SqliteStatement insert = db.prepare("INSERT INTO settings(key, value) VALUES(?1, ?2)");
        for (const auto& [key, value] : seed) insert.bind(1, key).bind(2, value).step();
        db.exec("COMMIT");
    }  // the close folds the journal into the file
    if (link(building.path().c_str(), path.c_str()) != 0) ThrowErrno("cannot create " + path);
    SyncFolder(fs::path(path).parent_path());
}

void CheckSettingsFile(const std::string& path) {
    try {
        const SqliteDatabase db = OpenForReading(path, true);
        CheckOurs(db);
        const std::string check = db.queryText("PRAGMA integrity_check");
        if (check == "ok") return;
        constexpr std::string_view kHeading = "*** in database main ***\n";
        throw UnusableSettingsFile("damaged: " +
                                   (check.starts_with(kHeading) ? check.substr(kHeading.size()) : check));
    } catch (const SqliteError& error) {
        const int primary = error.code() & 0xff;
        if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) throw UnusableSettingsFile(error.what());
        throw;
    }
}

SqliteDatabase OpenForWriting(const std::string& path) {
    SqliteDatabase db = OpenExclusive(path);
    if (sqlite3_db_readonly(db.get(), "main") == 1)
        throw SqliteError(SQLITE_READONLY, "the file is read-only");
    db.exec(kDurable);
    return db;
}

std::map<std::string, int> ReadSettings(SqliteStatement& selectAll) {
    std::map<std::string, int> values;
    while (selectAll.step()) values[selectAll.columnText(0)] = selectAll.columnInt(1);
    return values;
}

SettingsRemains ReadSettingsRemains(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return {};
    for (const bool withJournals : {true, false}) {
        try {
            const SqliteDatabase db = OpenForReading(path, withJournals);
            CheckOurs(db);
            SettingsRemains remains = RemainsOf(db);
            remains.journalLost = !withJournals && fs::file_size(path + "-wal", error) > 0 && !error;
            return remains;
        } catch (const std::exception&) {
            // Without its journals the file may still give what it held before them.
        }
    }
    return {};
}
