// Tab and Shift+Tab move the focus over the controls that can be pressed now; Enter and Space
// press the focused one; without a focus the keys do what they always did.
#include "GameHarness.h"
#include "support/LevelFiles.h"

namespace {

nlohmann::json focus(GameHarness& game) {
    return game.state()["focus"];
}

// The tests' quiz (support/LevelFiles.h) won.
void winQuiz(GameHarness& game) {
    game.startLevel(6);
    for (const char* press : {"bottom", "bottom", "bottom", "top", "top"}) {
        ASSERT_TRUE(game.tap(press));
        game.wait(6.0);
    }
    game.wait(5.0);
}

}  // namespace

TEST(KeyboardFocus, TabVisitsWhatCanBePressedNowInOrderAndWraps) {
    GameHarness game;
    game.pastSplash();
    EXPECT_EQ(focus(game), nullptr);
    game.cmd("key tab");
    EXPECT_EQ(focus(game), "start") << "the start screen covers the rest";
    game.cmd("key enter");
    game.wait(2.0);
    const std::pair<const char*, const char*> steps[] = {{"key tab", "top"},
                                                         {"key tab", "bottom"},
                                                         {"key tab", "top"},
                                                         {"key shift+tab", "bottom"},
                                                         {"key shift+tab", "top"}};
    for (const auto& [key, expected] : steps) {
        game.cmd(key);
        EXPECT_EQ(focus(game), expected) << key;
    }
}

TEST(KeyboardFocus, EnterAndSpacePressTheFocusedControl) {
    const FixtureLevels fixtures;
    for (const char* press : {"key enter", "key space"}) {
        GameHarness game;
        game.startLevel(6);
        game.cmd("key shift+tab");
        ASSERT_EQ(focus(game), "bottom");
        EXPECT_TRUE(game.cmd(press).contains("ok"));
        game.wait(2.6);
        const auto chat = game.state()["chat"];
        EXPECT_EQ(chat.back()["from"], "girl") << press;
        EXPECT_EQ(chat.back()["text"], "Bring it on!") << press << ": the bottom answer, not the default";
    }
}

TEST(KeyboardFocus, OnTheWinScreenAndOverAnAd) {
    const FixtureLevels fixtures;
    GameHarness game;
    winQuiz(game);
    game.cmd("key tab");
    EXPECT_EQ(focus(game), "reward");
    game.cmd("key tab");
    EXPECT_EQ(focus(game), "next");
    game.cmd("key tab");
    ASSERT_EQ(focus(game), "reward");
    game.cmd("key enter");
    EXPECT_EQ(game.state()["ad_showing"], "Rewarded_Android")
        << "Enter pressed the focused reward, not continue";
    game.cmd("key tab");
    EXPECT_EQ(focus(game), nullptr) << "nothing to press while the ad may not be closed";
    for (int i = 0; i < 12 && focus(game) == nullptr; ++i) {
        game.wait(0.5);
        game.cmd("key tab");
    }
    EXPECT_EQ(focus(game), "close") << "over an ad only its close control";
}

TEST(KeyboardFocus, WithoutAFocusEnterStartsAsBefore) {
    GameHarness game;
    game.pastSplash();
    game.cmd("key enter");
    EXPECT_FALSE(game.state()["shown"]["start"]);
}
