#include "GameHarness.h"

#include "content/LevelEntry.h"
#include "support/LevelFiles.h"
#include "support/WinningPath.h"

namespace {

// From the start screen of the current level to its win screen.
void playToWin(GameHarness& game, int levelIndex) {
    ASSERT_TRUE(game.tap("start"));
    game.wait(2.0);
    for (const auto& press : WinningPath(levelIndex)) {
        ASSERT_TRUE(game.tap(press)) << "level " << levelIndex << " " << press;
        game.wait(6.0);
    }
    game.wait(3.0);
    ASSERT_TRUE(game.state()["shown"]["win"]) << "level " << levelIndex;
}

}  // namespace

TEST(AllLevels, EighteenWinsInARowThenTheFirstComesBack) {
    GameHarness game({}, "nofill");
    game.pastSplash();
    for (int level = 0; level < 18; ++level) {
        const auto s = game.state();
        EXPECT_EQ(s["labels"]["start_level"], "Level " + std::to_string(level));
        EXPECT_EQ(s["labels"]["start_title"], std::string(CatalogueEntry(level).levelTitle));
        playToWin(game, level);
        EXPECT_EQ(game.state()["stored"]["Level"], level + 1);
        game.wait(1.0);
        ASSERT_TRUE(game.tap("next"));
        game.wait(1.0 / 60);
    }
    const auto s = game.state();
    EXPECT_EQ(s["stored"]["Coins"], 18 * 45);
    EXPECT_EQ(s["labels"]["start_level"], "Level 18");
    const CompiledLevel first = ShippedLevelFile(0);
    EXPECT_EQ(s["labels"]["start_title"], std::string(first.entry.levelTitle));
    ASSERT_TRUE(game.tap("start"));
    game.wait(2.0);
    EXPECT_EQ(game.state()["labels"]["boy_title"], std::string(first.entry.boyTitle));
}

TEST(AllLevels, EveryLevelHasAWinningPath) {
    for (int level = 0; level < 18; ++level) EXPECT_FALSE(WinningPath(level).empty()) << level;
}
