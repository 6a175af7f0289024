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
    std::function<void(const fs::path& file)> make;
};

void PrintTo(const DamagedCase& damaged, std::ostream* out) {
    *out << damaged.name;
}

const DamagedCase kDamagedCases[] = {
    {"EmptyFile", [](const fs::path& file) { WriteFile(file, ""); }},
    {"RandomBytes", [](const fs::path& file) { WriteFile(file, RandomBytes(4096)); }},
    {"TruncatedDatabase",
     [](const fs::path& file) {
         SaveSettings(file, {{"Coins", 45}, {"SampleLevel", 3}});
         fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"GarbledPage",
     [](const fs::path& file) {
         SaveSettings(file, {{"Coins", 45}, {"SampleLevel", 3}});
         Overwrite(file, 4096, RandomBytes(4096));
     }},
    {"GarbledHeaderWithJournal",
     [](const fs::path& file) {
         SaveSettings(file, {{"Coins", 45}});
         LeaveInJournal(file, {{"Coins", 90}});
         Overwrite(file, 0, "not a database!");
     }},
    {"OtherProgramsDatabase",
     [](const fs::path& file) {
         SqliteDatabase(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
             .exec("CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('ann', 7)");
     }},
    {"OurTableWithoutOurMark",
     [](const fs::path& file) { ChangeSettingsFile(file, "PRAGMA application_id = 0"); }},
    {"OurMarkWithoutOurTable",
     [](const fs::path& file) { ChangeSettingsFile(file, "ALTER TABLE settings RENAME TO scores"); }},
    {"DirectoryInItsPlace",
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
    EXPECT_TRUE(Contains(warned[0], "\"" + file().string() + "\" cannot be used ("));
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

struct ReadOnlyCase {
    const char* name;
    Values saved;      // in the file, closed cleanly
    Values inJournal;  // committed by a copy of the game killed before it folded its journal in
    const char* warningSays;
};

void PrintTo(const ReadOnlyCase& readOnly, std::ostream* out) {
    *out << readOnly.name;
}

const ReadOnlyCase kReadOnlyCases[] = {
    {"NoFile", {}, {}, "settings start empty"},
    {"SavedFile", {{"Coins", 45}, {"SampleLevel", 3}}, {}, "its settings were read"},
    {"FileWithJournal", {{"Coins", 45}}, {{"SampleLevel", 3}}, "its settings were read"},
};

// A read-only folder stops every user but root, and tests run as root.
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

class ReadOnlyFolder : public SqliteStoreTest, public testing::WithParamInterface<ReadOnlyCase> {
protected:
    // The folder and the probe program where the other user can reach them; the file is the
    // other user's own, only its folder is read-only.
    std::string handOver() {
        const fs::path probe = folder_.path() / "probe";
        fs::copy_file(SQLITE_STORE_PROBE, probe);
        for (const auto& entry : fs::directory_iterator(dataDir()))
            EXPECT_EQ(chown(entry.path().c_str(), 65534, 65534), 0);
        fs::permissions(folder_.path(), fs::perms::all & ~(fs::perms::group_write | fs::perms::others_write));
        fs::permissions(folder_.path() / "game",
                        fs::perms::all & ~(fs::perms::group_write | fs::perms::others_write));
        fs::permissions(dataDir(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
        return probe.string();
    }
};

TEST_P(ReadOnlyFolder, WarnsOnceAndPlaysOnInMemoryFromWhatTheFileHolds) {
    const ReadOnlyCase& readOnly = GetParam();
    fs::create_directories(dataDir());
    if (!readOnly.saved.empty()) SaveSettings(file(), readOnly.saved);
    if (!readOnly.inJournal.empty()) LeaveInJournal(file(), readOnly.inJournal);
    const std::string before = FileBytes(file());
    const std::string probe = handOver();

    const StoreReport report =
        ParseStoreReport(RunCommand(AsUnprivilegedUser("'" + probe + "' '" + dataDir() + "' Coins 90")));

    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_TRUE(Contains(report.warnings[0], "\"" + file().string() + "\" cannot be written ("));
    EXPECT_TRUE(Contains(report.warnings[0], readOnly.warningSays));
    Values played = readOnly.saved;
    played.insert(readOnly.inJournal.begin(), readOnly.inJournal.end());
    Values stored = played;
    played["Coins"] = 90;
    EXPECT_EQ(report.values, played);
    EXPECT_EQ(FileBytes(file()), before);
    EXPECT_EQ(open()->all(), stored);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, ReadOnlyFolder, testing::ValuesIn(kReadOnlyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
