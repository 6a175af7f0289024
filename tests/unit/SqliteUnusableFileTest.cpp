#include <unistd.h>

#include <cstdio>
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

struct DamagedCase {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

const DamagedCase kDamagedCases[] = {
    {"EmptyFile", [](const fs::path& file) { WriteFile(file, ""); }},
    {"RandomBytes",
     [](const fs::path& file) {
         std::mt19937 random(7);
         std::string bytes(4096, '\0');
         for (char& byte : bytes) byte = static_cast<char>(random());
         WriteFile(file, bytes);
     }},
    {"TruncatedDatabase",
     [](const fs::path& file) {
         SaveSettings(file, {{"Coins", 45}, {"SampleLevel", 3}});
         fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"OtherProgramsDatabase",
     [](const fs::path& file) {
         SqliteDatabase(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
             .exec("CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('ann', 7)");
     }},
    {"DirectoryInItsPlace",
     [](const fs::path& file) {
         fs::create_directory(file);
         WriteFile(file / "notes.txt", "kept");
     }},
};

class UnusableFile : public SqliteStoreTest, public testing::WithParamInterface<DamagedCase> {
protected:
    std::vector<fs::path> movedAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dataDir()))
            if (entry.path().filename().string().starts_with("settings.db.damaged-"))
                found.push_back(entry.path());
        return found;
    }
};

TEST_P(UnusableFile, IsMovedAsideWithOneWarningAndAFreshFileWorks) {
    fs::create_directories(dataDir());
    GetParam().make(file());
    const bool wasDirectory = fs::is_directory(file());
    const std::string original = wasDirectory ? FileBytes(file() / "notes.txt") : FileBytes(file());

    auto store = open();
    const std::vector<std::string> warned = warnings();
    const std::vector<fs::path> aside = movedAside();
    ASSERT_EQ(warned.size(), 1u);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(Contains(warned[0], "\"" + file().string() + "\" cannot be used ("));
    EXPECT_TRUE(Contains(warned[0], "moved to \"" + aside[0].string() + "\""));
    EXPECT_EQ(fs::is_directory(aside[0]), wasDirectory);
    EXPECT_EQ(FileBytes(wasDirectory ? aside[0] / "notes.txt" : aside[0]), original);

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
    void leaveInJournal(const Values& values) {
        ChildProcess child([&](int out) {
            engine::Log log;
            auto store = OpenSettingsStore(dataDir(), log);
            for (const auto& [key, value] : values) store->setInt(key, value);
            WriteAll(out, "set");
            for (;;) pause();
        });
        ASSERT_EQ(child.read(3), "set");
        child.kill();
    }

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
    if (!readOnly.inJournal.empty()) leaveInJournal(readOnly.inJournal);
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
