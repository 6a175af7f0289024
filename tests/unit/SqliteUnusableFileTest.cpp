#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <random>

#include "backends/sqlite/SqliteHandle.h"
#include "backends/sqlite/SqliteSettingsStore.h"
#include "tests/unit/SqliteStoreReport.h"
#include "tests/unit/SqliteTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, int>;

void SaveSettings(const fs::path& file, const Values& values) {
    engine::Log log;
    auto store = OpenSettingsStore(file.parent_path().string(), log);
    for (const auto& [key, value] : values) store->setInt(key, value);
}

// Commits values from a copy of the game that is killed before it folds its journal into the file.
void LeaveInJournal(const fs::path& file, const Values& values) {
    ChildProcess child([&](int out) {
        engine::Log log;
        auto store = OpenSettingsStore(file.parent_path().string(), log);
        for (const auto& [key, value] : values) store->setInt(key, value);
        WriteAll(out, "set");
        for (;;) pause();
    });
    ASSERT_EQ(child.read(3), "set");
    child.kill();
}

std::string RandomBytes(std::size_t count) {
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

void Overwrite(const fs::path& file, std::streamoff offset, const std::string& bytes) {
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekp(offset);
    stream << bytes;
}

void ChangeSettingsFile(const fs::path& file, const char* sql) {
    SaveSettings(file, {{"Coins", 45}});
    SqliteDatabase(file.string(), SQLITE_OPEN_READWRITE).exec(sql);
}

struct DamagedCase {
    const char* name;
    const char* reason;  // as the warning gives it
    std::function<void(const fs::path& file)> make;
};

void PrintTo(const DamagedCase& damaged, std::ostream* out) {
    *out << damaged.name;
}

const DamagedCase kDamagedCases[] = {
    {"EmptyFile", "it is empty", [](const fs::path& file) { WriteFile(file, ""); }},
    {"RandomBytes", "file is not a database",
     [](const fs::path& file) { WriteFile(file, RandomBytes(4096)); }},
    {"TruncatedDatabase", "database disk image is malformed",
     [](const fs::path& file) {
         SaveSettings(file, {{"Coins", 45}, {"SampleLevel", 3}});
         fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"GarbledPage", "damaged: ",
     [](const fs::path& file) {
         SaveSettings(file, {{"Coins", 45}, {"SampleLevel", 3}});
         Overwrite(file, 4096, RandomBytes(4096));
     }},
    {"GarbledHeaderWithJournal", "file is not a database",
     [](const fs::path& file) {
         SaveSettings(file, {{"Coins", 45}});
         LeaveInJournal(file, {{"Coins", 90}});
         Overwrite(file, 0, "not a database!");
     }},
    {"OtherProgramsDatabase", "it is not a settings file of this game",
     [](const fs::path& file) {
         SqliteDatabase(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
             .exec("CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('ann', 7)");
     }},
    {"OurTableWithoutOurMark", "it is not a settings file of this game",
     [](const fs::path& file) { ChangeSettingsFile(file, "PRAGMA application_id = 0"); }},
    {"OurMarkWithoutOurTable", "its settings table is not this game's",
     [](const fs::path& file) { ChangeSettingsFile(file, "ALTER TABLE settings RENAME TO scores"); }},
    {"DirectoryInItsPlace", "it is a directory",
     [](const fs::path& file) {
         fs::create_directory(file);
         WriteFile(file / "notes.txt", "kept");
     }},
};

class UnusableFile : public SqliteStoreTest, public testing::WithParamInterface<DamagedCase> {
protected:
    // What must be kept, by a digest of its bytes: the file, or what the directory held, and the
    // file's journal.
    std::map<std::string, std::size_t> keptBytes(const fs::path& file) const {
        const auto digest = [](const fs::path& path) { return std::hash<std::string>()(FileBytes(path)); };
        if (fs::is_directory(file)) return {{"/notes.txt", digest(file / "notes.txt")}};
        std::map<std::string, std::size_t> kept = {{"", digest(file)}};
        if (fs::exists(file.string() + "-wal")) kept["-wal"] = digest(file.string() + "-wal");
        return kept;
    }

    std::vector<fs::path> movedAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dataDir())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("settings.db.damaged-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm"))
                found.push_back(entry.path());
        }
        return found;
    }
};

TEST_P(UnusableFile, IsMovedAsideWithOneWarningAndAFreshFileWorks) {
    fs::create_directories(dataDir());
    GetParam().make(file());
    const std::map<std::string, std::size_t> original = keptBytes(file());

    auto store = open();
    const std::vector<std::string> warned = warnings();
    const std::vector<fs::path> aside = movedAside();
    ASSERT_EQ(warned.size(), 1u);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(Contains(warned[0], "\"" + file().string() + "\" cannot be used (" + GetParam().reason));
    EXPECT_TRUE(Contains(warned[0], "moved to \"" + aside[0].string() + "\""));
    const std::map<std::string, std::size_t> kept = keptBytes(aside[0]);
    for (const auto& [part, digest] : original) EXPECT_EQ(kept.at(part), digest) << "settings.db" << part;

    EXPECT_EQ(store->all(), Values{});
    store->setInt("Coins", 45);
    store.reset();
    EXPECT_EQ(open()->getInt("Coins"), 45);
    EXPECT_TRUE(warnings().empty());
    EXPECT_EQ(IntegrityOf(file()), "ok");
}

INSTANTIATE_TEST_SUITE_P(Sqlite, UnusableFile, testing::ValuesIn(kDamagedCases),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Locked { Folder, File };

struct NotWritableCase {
    const char* name;
    Locked locked;
    Values saved;             // in the file, closed cleanly
    Values inJournal;         // committed by a copy of the game killed before it folded its journal in
    std::string warningSays;  // after the file's name
};

void PrintTo(const NotWritableCase& notWritable, std::ostream* out) {
    *out << notWritable.name;
}

const std::string kFolderLocked = "cannot be written (its folder cannot be written: Permission denied); ";

const NotWritableCase kNotWritableCases[] = {
    {"FolderWithoutFile", Locked::Folder, {}, {}, kFolderLocked + "settings start empty"},
    {"FolderWithSavedFile",
     Locked::Folder,
     {{"Coins", 45}, {"SampleLevel", 3}},
     {},
     kFolderLocked + "its settings were read"},
    {"FolderWithUnfoldedJournal",
     Locked::Folder,
     {{"Coins", 45}},
     {{"SampleLevel", 3}},
     kFolderLocked + "its settings were read"},
    {"ReadOnlyFile",
     Locked::File,
     {{"Coins", 45}, {"SampleLevel", 3}},
     {},
     "cannot be written (the file is read-only); its settings were read"},
};

// A read-only folder or file stops every user but root, and tests run as root.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

std::string AsUnprivilegedUser(const std::string& command) {
    return geteuid() == 0 ? "setpriv --reuid=nobody --regid=nogroup --clear-groups " + command : command;
}

std::string RunCommand(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
}

class NotWritable : public SqliteStoreTest, public testing::WithParamInterface<NotWritableCase> {
protected:
    // Puts the probe program and the data folder where the player, another user, can reach them,
    // and locks the folder or the file against the player only.
    std::string handOver(Locked locked) {
        const fs::path probe = folder_.path() / "probe";
        fs::copy_file(SQLITE_STORE_PROBE, probe);
        const fs::perms readable = fs::perms::all & ~(fs::perms::group_write | fs::perms::others_write);
        fs::permissions(folder_.path(), readable);
        fs::permissions(folder_.path() / "game", readable);
        const auto giveToPlayer = [](const fs::path& path) {
            if (geteuid() == 0) {
                EXPECT_EQ(chown(path.c_str(), kNobody, kNogroup), 0) << path;
            }
        };
        if (locked == Locked::Folder) {
            for (const auto& entry : fs::directory_iterator(dataDir())) giveToPlayer(entry.path());
            fs::permissions(dataDir(), readable & ~fs::perms::owner_write);
        } else {
            giveToPlayer(dataDir());
            fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        }
        return probe.string();
    }
};

TEST_P(NotWritable, WarnsOnceAndPlaysOnInMemoryFromWhatTheFileHolds) {
    const NotWritableCase& notWritable = GetParam();
    fs::create_directories(dataDir());
    if (!notWritable.saved.empty()) SaveSettings(file(), notWritable.saved);
    if (!notWritable.inJournal.empty()) LeaveInJournal(file(), notWritable.inJournal);
    const std::string before = FileBytes(file());
    const std::string probe = handOver(notWritable.locked);

    const StoreReport report =
        ParseStoreReport(RunCommand(AsUnprivilegedUser("'" + probe + "' '" + dataDir() + "' Coins 90")));

    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_TRUE(Contains(report.warnings[0], "\"" + file().string() + "\" " + notWritable.warningSays));
    Values played = notWritable.saved;
    played.insert(notWritable.inJournal.begin(), notWritable.inJournal.end());
    Values stored = played;
    played["Coins"] = 90;
    EXPECT_EQ(report.values, played);
    EXPECT_EQ(FileBytes(file()), before);
    EXPECT_EQ(open()->all(), stored);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, NotWritable, testing::ValuesIn(kNotWritableCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
