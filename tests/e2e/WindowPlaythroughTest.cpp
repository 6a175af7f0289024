// A quiz played in the real window by real mouse clicks on the virtual clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/ChildGame.h"

namespace {

std::string freshDataDir(const std::string& name) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("two-replies-" + name + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}

// Clicks the middle of a control's on-screen rectangle.
void clickRole(ChildGame& game, const std::string& role) {
    const auto s = game.send("state");
    ASSERT_TRUE(s["rects"].contains(role)) << role << " is not on screen";
    const auto& r = s["rects"][role];
    const int x = r[0].get<int>() + r[2].get<int>() / 2, y = r[1].get<int>() + r[3].get<int>() / 2;
    EXPECT_EQ(game.send("click " + std::to_string(x) + " " + std::to_string(y))["ok"], "click");
}

}  // namespace

// The tests' quiz, played as a writer plays a file: in place of level 6, the counter on it. Arabic
// mirrors the layout, the first answer drawn on the right: a click where a control is drawn presses it,
// so the same presses win.
TEST(WindowPlaythrough, AQuizWonByClicks) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    for (const std::string language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        ChildGame game({"--script", "-", "--data-dir", freshDataDir("e2e-" + language), "--language",
                        language, "--play", FIXTURE_LEVELS_DIR "/06-planets.chat"});
        game.send("wait 3.2");  // the splash of a new run
        clickRole(game, "start");
        game.send("wait 2");
        const auto answers = game.send("state")["rects"];
        ASSERT_TRUE(answers.contains("top") && answers.contains("bottom"));
        EXPECT_EQ(answers["top"][0].get<int>() > answers["bottom"][0].get<int>(), language == "ar")
            << answers.dump();
        for (const char* role : {"top", "bottom", "bottom", "top", "top"}) {
            clickRole(game, role);
            game.send("wait 6");
        }
        game.send("wait 3");
        const auto s = game.send("state");
        EXPECT_TRUE(s["shown"]["win"]);
        EXPECT_EQ(s["stored"]["Level"], 7);
        ASSERT_EQ(s["chat"].size(), 12u);
        EXPECT_EQ(s["chat"][2]["text"], "Sure thing!");
        EXPECT_EQ(s["chat"][11]["text"], "Spot on! \nYou're a star!");
        EXPECT_TRUE(s["rects"].contains("next") || s["rects"].contains("reward"));
        game.send("quit");
    }
}

TEST(WindowPlaythrough, DoubleClickOnAnAnswerRunsOneStep) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    ChildGame game({"--script", "-", "--data-dir", freshDataDir("double"), "--play",
                    FIXTURE_LEVELS_DIR "/00-stranger.chat"});
    game.send("wait 3.2");
    clickRole(game, "start");
    game.send("wait 2");
    const auto r = game.send("state")["rects"]["top"];
    const std::string at = std::to_string(r[0].get<int>() + 20) + " " + std::to_string(r[1].get<int>() + 20);
    game.send("click " + at);
    game.send("click " + at);
    game.send("wait 7");
    const auto s = game.send("state");
    EXPECT_EQ(s["message_count"], 3) << "one opening line, one echo, one reply";
    game.send("quit");
}
