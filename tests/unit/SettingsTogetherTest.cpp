// Values set together reach the settings file together or not at all.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

#include "SqliteTestSupport.h"
#include "backends/sqlite/SqliteSettingsStore.h"

namespace {

namespace fs = std::filesystem;

// The file's rows as another SQLite reader sees them.
std::map<std::string, int> rowsOf(const fs::path& file) {
    sqlite3* db = nullptr;
    std::map<std::string, int> rows;
    // A file that cannot be opened read-only gives an empty map, so a missing file and an empty
    // table look the same to the caller.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &select, nullptr);
        // A failed prepare leaves select null, which ends the loop before it starts.
        while (select && sqlite3_step(select) == SQLITE_ROW)
            rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] =
                sqlite3_column_int(select, 1);
        sqlite3_finalize(select);
    }
    // SQLite usually hands out a handle even when opening fails, so it is closed on both paths.
    sqlite3_close(db);
    return rows;
}

struct SettingsTogether : testing::Test {
    // Collecting has to be on before a test opens a store, as the tests judge the lines the log
    // gathered.
    SettingsTogether() { log.collect = true; }
    TempFolder folder;
    // Members are built in the order they are declared, so folder has to stay above dir.
    const fs::path dir = folder.path();
    engine::Log log;
};

TEST_F(SettingsTogether, AreStoredInOneGo) {
    // The store is a temporary that closes at the end of this statement, so the file is read after
    // a clean close.
    OpenSettingsStore(dir.string(), log)->setMany({{"Coins", 45}, {"SampleLevel", 1}});
    EXPECT_EQ(rowsOf(dir / "settings.db"), (std::map<std::string, int>{{"Coins", 45}, {"SampleLevel", 1}}));
    EXPECT_TRUE(log.takeCollected().empty());
}

TEST_F(SettingsTogether, AFailingValueTakesTheOthersBackOutOfTheFile) {
    OpenSettingsStore(dir.string(), log)->setInt("Coins", 5);
    // The second of the two writes is refused by the file itself.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "settings.db").c_str(), &db), SQLITE_OK);
    // ABORT undoes just the statement that failed and leaves the transaction open. Taking back the
    // write of "Coins" is therefore up to the store. The trigger is part of the file's schema and
    // still acts after this connection closes.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'SampleLevel' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    {
        auto store = OpenSettingsStore(dir.string(), log);
        store->setMany({{"Coins", 50}, {"SampleLevel", 1}});
        EXPECT_EQ(store->getInt("Coins"), 50) << "the session plays on with both";
        EXPECT_EQ(store->getInt("SampleLevel"), 1);
    }
    // The 5 comes from the earlier setInt; the 50 was taken back along with the refused
    // "SampleLevel".
    EXPECT_EQ(rowsOf(dir / "settings.db"), (std::map<std::string, int>{{"Coins", 5}}));
    const auto lines = log.takeCollected();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("could not save \"Coins\", \"SampleLevel\""), std::string::npos)
        << lines[0].text;
}

}  // namespace
