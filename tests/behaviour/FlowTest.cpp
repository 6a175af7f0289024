#include "GameHarness.h"

#include "flow/GameManager.h"
#include "support/LevelFiles.h"

TEST(Flow, FirstLaunchFillsTheSplashInThreeSecondsThenShowsLevelZero) {
    GameHarness game;
    game.wait(1.0 / 60);
    auto s = game.state();
    EXPECT_TRUE(s["shown"]["splash"]);
    EXPECT_EQ(s["game_state"], 4);
    EXPECT_EQ(s["stored"]["EverPlayed"], 1);
    game.wait(2.9);
    s = game.state();
    EXPECT_TRUE(s["shown"]["splash"]);
    EXPECT_EQ(s["game_state"], 0);
    EXPECT_FALSE(game.tap("start")) << "the splash covers the start control";
    game.wait(0.2);
    s = game.state();
    EXPECT_FALSE(s["shown"]["splash"]);
    EXPECT_EQ(s["game_state"], 2);
    EXPECT_FLOAT_EQ(s["splash_progress"].get<float>(), 1.0f);
    EXPECT_EQ(s["labels"]["start_level"], "Level 0");
    EXPECT_EQ(s["labels"]["level"], "Level 0");
    const std::string title(ShippedLevelFile(0).entry.levelTitle);
    EXPECT_EQ(s["labels"]["start_title"], title);
    EXPECT_EQ(s["labels"]["level_name"], title);
    EXPECT_TRUE(game.tap("start"));
    EXPECT_FALSE(game.state()["shown"]["start"]);
    EXPECT_EQ(game.state()["game_state"], 2);
}

// A page's files still on their way when the splash's 3 seconds are up: it stays, its bar showing
// the download rather than the clock, and goes on the first step after they are in.
TEST(Flow, SplashWaitsForArrivingFilesWithItsBarShowingThem) {
    GameHarness game;
    engine::ArrivingFiles& files = game.session->engine().arrivingFiles();
    files = {false, 0.0f};
    game.wait(1.5);
    EXPECT_FLOAT_EQ(game.state()["splash_progress"].get<float>(), 0.0f) << "nothing in yet";
    files.fraction = 0.25f;
    game.wait(0.1);
    EXPECT_FLOAT_EQ(game.state()["splash_progress"].get<float>(), 0.25f) << "the download lags the clock";
    files.fraction = 0.9f;
    game.wait(2.0);
    auto s = game.state();
    EXPECT_TRUE(s["shown"]["splash"]) << "3.6 s in, the files are not";
    EXPECT_EQ(s["game_state"], 0);
    EXPECT_FLOAT_EQ(s["splash_progress"].get<float>(), 0.9f);
    EXPECT_FALSE(game.tap("start"));
    game.wait(10.0);
    EXPECT_TRUE(game.state()["shown"]["splash"]);
    files = {true, 1.0f};
    game.wait(0.05);
    s = game.state();
    EXPECT_FALSE(s["shown"]["splash"]);
    EXPECT_EQ(s["game_state"], 2);
    EXPECT_FLOAT_EQ(s["splash_progress"].get<float>(), 1.0f);
    EXPECT_TRUE(game.tap("start"));
}

// Files that are in before the 3 seconds are up leave the splash its own time, bar and all.
TEST(Flow, SplashKeepsItsThreeSecondsWhenFilesComeEarly) {
    GameHarness game;
    engine::ArrivingFiles& files = game.session->engine().arrivingFiles();
    files = {false, 0.0f};
    game.wait(0.5);
    files = {true, 1.0f};
    game.wait(0.5);
    const float shown = game.state()["splash_progress"].get<float>();
    EXPECT_NEAR(shown, 1.0f / 3.0f, 0.02f) << "the clock's share, counted all along";
    game.wait(1.9);
    EXPECT_TRUE(game.state()["shown"]["splash"]);
    game.wait(0.2);
    EXPECT_FALSE(game.state()["shown"]["splash"]);
}

TEST(Flow, ReloadSkipsTheSplashAndKeepsTheFirstGameManager) {
    GameHarness game;
    GameManager* first = GameManager::Instance;
    game.wait(3.1);
    game.cmd("level 1");
    game.wait(0.1);
    const auto s = game.state();
    EXPECT_FALSE(s["shown"]["splash"]);
    EXPECT_TRUE(s["shown"]["start"]);
    EXPECT_EQ(s["labels"]["start_level"], "Level 1");
    EXPECT_EQ(s["game_state"], 2);
    EXPECT_EQ(GameManager::Instance, first);
    EXPECT_TRUE(first->alreadyPlayed);
    EXPECT_EQ(game.analytics.starts, 2) << "one initialise per scene load";
}

TEST(Flow, CounterSelectsTitleByLevelIndex) {
    {
        GameHarness game;
        for (const int counter : {17, 18, 35, 36, 7, 0}) {
            const std::string title(ShippedLevelFile(counter % 18).entry.levelTitle);
            game.cmd("level " + std::to_string(counter));
            const auto s = game.state();
            EXPECT_EQ(s["labels"]["start_level"], "Level " + std::to_string(counter));
            EXPECT_EQ(s["labels"]["start_title"], title) << counter;
            EXPECT_EQ(s["labels"]["level_name"], title) << counter;
        }
    }
    // Levels of known titles in place of 0 and 6: each counter finds its own.
    const FixtureLevels fixtures;
    GameHarness fixed;
    for (const auto& [counter, title] : {std::pair{6, "Name the planets"}, {24, "Name the planets"},
                                         {18, "Give it a chance"}, {0, "Give it a chance"}}) {
        fixed.cmd("level " + std::to_string(counter));
        EXPECT_EQ(fixed.state()["labels"]["start_title"], title) << counter;
    }
}

TEST(Flow, CharacterCameraAndSkyFollowTheCounter) {
    // Three heroines; the counter key is "Level", so the sky follows it too.
    const std::tuple<int, int, int> cases[] = {{0, 0, 0}, {3, 0, 0}, {7, 1, 1}, {5, 2, 2}};
    GameHarness game;
    std::vector<nlohmann::json> cameras;
    for (const auto& [counter, heroine, sky] : cases) {
        game.cmd("level " + std::to_string(counter));
        const auto s = game.state();
        EXPECT_EQ(s["character"], heroine) << counter;
        EXPECT_EQ(s["sky"], sky) << counter;
        cameras.push_back(s["camera"]);
    }
    EXPECT_EQ(cameras[0], cameras[1]) << "same heroine, same camera entry";
    EXPECT_NE(cameras[0], cameras[2]);
}

TEST(Flow, NegativeStoredCounterReadsAsZeroWithOneWarning) {
    GameHarness game({{"Level", -5}});
    game.wait(1.0 / 60);
    const auto s = game.state();
    EXPECT_EQ(s["labels"]["start_level"], "Level 0");
    EXPECT_EQ(s["character"], 0);
    EXPECT_EQ(s["sky"], 0);
    int warnings = 0;
    for (const auto& line : s["log"]) warnings += line["level"] == "warning";
    EXPECT_EQ(warnings, 2) << "the counter and the sky each read it once";
}

TEST(Flow, BackKeyQuitsOnlyOnAndroid) {
    for (const auto platform : {engine::RuntimePlatform::Android, engine::RuntimePlatform::Other}) {
        GameHarness game({}, "fill", platform);
        game.wait(1.0);  // during the splash
        EXPECT_EQ(game.cmd("key back")["ok"], "key back");
        const bool android = platform == engine::RuntimePlatform::Android;
        EXPECT_EQ(game.state()["quit"], android);
        EXPECT_EQ(game.cmd("wait 1").contains("error"), android);
    }
}

TEST(Flow, GameStateOnlyEverHoldsSplashTapToStartOrMenu) {
    GameHarness game;
    for (const char* c : {"wait 1", "wait 2.5", "tap start", "wait 3", "tap top", "wait 7", "level 2", "state"}) {
        const int state = game.cmd(c).is_object() ? game.state()["game_state"].get<int>() : -1;
        EXPECT_TRUE(state == 0 || state == 2 || state == 4) << c << " gave " << state;
    }
}
