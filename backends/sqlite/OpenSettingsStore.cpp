// Turns whatever lies at the settings file's path into a store the game can play on.
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "backends/sqlite/SettingsFile.h"
#include "backends/sqlite/SqliteSettingsStore.h"

namespace {

namespace fs = std::filesystem;

// Long enough to outlast the other copy's commit and checkpoint, short enough not to freeze play.
constexpr int kBusyTimeoutMillis = 2000;
constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};
constexpr const char* kInMemory = "stay in memory until the game quits.";

void RejectNonFile(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) return;
    if (fs::is_directory(status)) throw UnusableSettingsFile("it is a directory");
    if (!fs::is_regular_file(status)) throw UnusableSettingsFile("it is not a regular file");
    if (fs::file_size(path, error) == 0) throw UnusableSettingsFile("it is empty");
}

std::unique_ptr<engine::SettingsStore> OpenFile(const std::string& path, engine::Log& log) {
    const fs::path folder = fs::path(path).parent_path();
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw std::system_error(error, "cannot create its folder");
    if (access(folder.c_str(), W_OK) != 0) ThrowErrno("its folder cannot be written");
    RejectNonFile(path);
    if (!fs::exists(path)) CreateSettingsFile(path);
    SqliteDatabase db(path, SQLITE_OPEN_READWRITE);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMillis);
    // Until the file is known to be ours, closing must not fold a journal into it: what is moved
    // aside stays as it was found.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    CheckSettingsFile(db);
    if (sqlite3_db_readonly(db.get(), "main") == 1)
        throw SqliteError(SQLITE_READONLY, "the file is read-only");
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    db.exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL");
    return std::make_unique<SqliteSettingsStore>(std::move(db), path, log);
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

// What a file we may not write still tells. A folder we may not write cannot hold the shared
// memory file a WAL reader needs; with no journal beside the file, the file alone is the whole
// truth and an immutable open needs none.
std::optional<std::map<std::string, int>> ReadStoredSettings(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    std::vector<std::pair<std::string, int>> ways = {{path, SQLITE_OPEN_READONLY}};
    if (!fs::exists(path + "-wal", error))
        ways.emplace_back("file:" + UriPath(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    for (const auto& [name, flags] : ways) {
        try {
            const SqliteDatabase db(name, flags);
            CheckSettingsFile(db);
            SqliteStatement selectAll = db.prepare(kSelectAllSettings);
            return ReadSettings(selectAll);
        } catch (const std::exception&) {
            // Try the next way; the caller's warning covers a file that gives nothing.
        }
    }
    return std::nullopt;
}

std::unique_ptr<engine::SettingsStore> KeepInMemory(const std::string& path, const std::string& problem,
                                                    engine::Log& log) {
    const std::string file = "Settings file \"" + path + "\" ";
    if (auto stored = ReadStoredSettings(path)) {
        log.Warning(file + problem + "; its settings were read, and changes " + kInMemory);
        return std::make_unique<engine::MemorySettingsStore>(std::move(*stored));
    }
    log.Warning(file + problem + "; settings start empty and " + kInMemory);
    return std::make_unique<engine::MemorySettingsStore>();
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

void MoveWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0)
        ThrowErrno("cannot rename it to \"" + to + "\"");
}

// Keeps the file, and its journal, which a new file under the old name would otherwise replay.
std::string MoveAside(const std::string& path) {
    const std::string stem = path + ".damaged-" + UtcStamp();
    std::string aside = stem;
    for (int copy = 2; fs::exists(fs::symlink_status(aside)); ++copy)
        aside = stem + "-" + std::to_string(copy);
    MoveWithoutReplacing(path, aside);
    for (const char* companion : kCompanions) {
        std::error_code error;
        if (fs::exists(fs::symlink_status(path + companion, error)))
            MoveWithoutReplacing(path + companion, aside + companion);
    }
    return aside;
}

}  // namespace

std::unique_ptr<engine::SettingsStore> OpenSettingsStore(const std::string& dataDir, engine::Log& log) {
    const std::string path = (fs::path(dataDir) / "settings.db").string();
    std::string unusable;
    try {
        return OpenFile(path, log);
    } catch (const UnusableSettingsFile& error) {
        unusable = "cannot be used (" + std::string(error.what()) + ")";
    } catch (const std::exception& error) {
        return KeepInMemory(path, "cannot be written (" + std::string(error.what()) + ")", log);
    }
    std::string aside;
    try {
        aside = MoveAside(path);
    } catch (const std::exception& error) {
        return KeepInMemory(path, unusable + " nor moved aside (" + error.what() + ")", log);
    }
    const std::string moved = unusable + "; it was moved to \"" + aside + "\"";
    try {
        auto store = OpenFile(path, log);
        log.Warning("Settings file \"" + path + "\" " + moved + " and the game starts with fresh settings.");
        return store;
    } catch (const std::exception& error) {
        return KeepInMemory(path, moved + ", but a new file cannot be made (" + error.what() + ")", log);
    }
}
