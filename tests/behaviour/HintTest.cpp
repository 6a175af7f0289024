// The hint chip: it marks the answer on the shortest way to a win for 15 coins, once a choice, and
// shows only while two answers are offered. Which answer it names is checked on every choice of
// every level in ConversationRunnerTest.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "GameHarness.h"
#include "backends/sqlite/SqliteSettingsStore.h"
#include "content/LevelEntry.h"
#include "conversation/ConversationRunner.h"
#include "support/ChildGame.h"
#include "support/WinningPath.h"

namespace {

constexpr int kQuiz = 6;

TEST(Hint, MarksTheWinningAnswerForFifteenCoinsOnceAChoice) {
    GameHarness game({{"Coins", 40}, {"Level", kQuiz}});
    game.pastSplash();
    game.cmd("key v");  // self-voicing on: the hint is said as it shows
    ASSERT_TRUE(game.tap("start"));
    game.wait(5);
    ConversationRunner runner(ShippedLevel(kQuiz), CatalogueEntry(kQuiz).openingLines, 0.5f);
    runner.open();
    for (const std::string& press : WinningPath(kQuiz)) {
        const nlohmann::json offered = game.state();
        const bool two = offered["shown"]["left"] && offered["shown"]["right"];
        EXPECT_EQ(offered["shown"]["hint"], two) << "the chip shows exactly while two answers are offered";
        const int coins = offered["stored"].value("Coins", 0);
        if (two && coins >= 15) {
            game.state();
            ASSERT_TRUE(game.tap("hint"));
            game.wait(1.0 / 60);
            const nlohmann::json hinted = game.state();
            const std::optional<AnswerButton> best = runner.winningAnswer();
            ASSERT_TRUE(best);
            EXPECT_EQ(hinted["hint"], *best == AnswerButton::Top ? "top" : "bottom");
            EXPECT_EQ(hinted["stored"]["Coins"], coins - 15);
            const std::string said = std::string("Hint, 15 coins: the answer on the ") +
                                     (*best == AnswerButton::Top ? "left" : "right") + " keeps him talking.";
            EXPECT_EQ(hinted["spoken"], nlohmann::json::array({said}));
            EXPECT_FALSE(hinted["shown"]["hint"]) << "one hint a choice";
            EXPECT_FALSE(game.tap("hint"));
            EXPECT_EQ(game.state()["stored"]["Coins"], coins - 15);
        } else if (two) {
            EXPECT_FALSE(game.tap("hint")) << "short of 15 coins";
            EXPECT_EQ(game.state()["stored"].value("Coins", 0), coins);
        }
        ASSERT_TRUE(game.tap(press));
        EXPECT_TRUE(game.state()["hint"].is_null()) << "a press clears the mark";
        runner.press(press == "top" ? AnswerButton::Top : AnswerButton::Bottom);
        game.wait(7);
    }
}

// Where neither answer can still win, a hint has nothing to mark: it says so, on screen and aloud,
// takes no coins, and is still the choice's one hint. A kill right after it loses no coin.
TEST(Hint, WithNoWayToAWinSaysSoAndCostsNothing) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("two-replies-hint-none-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        engine::Log log;
        OpenSettingsStore(dir.string(), log)->setMany({{"Coins", 40}, {"SelfVoicing", 1}});
    }
    const std::vector<std::string> args{"--headless", "--play", BEHAVIOUR_FIXTURES "/09-no-way-to-win.chat",
                                        "--data-dir", dir.string()};
    {
        ChildGame game(args);
        game.send("wait 3.5");
        game.send("tap start");
        game.send("wait 4");
        game.send("tap top");  // to the choice whose answers both lose
        game.send("wait 7");
        nlohmann::json state = game.send("state");
        ASSERT_TRUE(state["shown"]["hint"]) << state.dump();
        EXPECT_TRUE(state["hint_notice"].is_null());

        EXPECT_EQ(game.send("tap hint")["tap"], "hint");
        game.send("wait 0.1");
        state = game.send("state");
        EXPECT_EQ(state["hint_notice"], "💡 Neither answer keeps him talking") << state.dump();
        EXPECT_TRUE(state["hint"].is_null()) << "no answer is marked";
        EXPECT_EQ(state["spoken"],
                  nlohmann::json::array({"Hint: neither answer keeps him talking. No coins were taken."}));
        EXPECT_EQ(state["stored"]["Coins"], 40);
        EXPECT_EQ(state["labels"]["balance"], "40");
        EXPECT_FALSE(state["shown"]["hint"]) << "one hint a choice";
        EXPECT_TRUE(game.send("tap hint").contains("ignored"));

        game.send("tap bottom");
        EXPECT_TRUE(game.send("state")["hint_notice"].is_null()) << "a press clears the notice";
        game.kill();
    }
    ChildGame again(args);
    EXPECT_EQ(again.send("state")["stored"]["Coins"], 40);
    again.send("quit");
    again.wait();
    std::filesystem::remove_all(dir);
}

}  // namespace
