#include <climits>

#include "GameHarness.h"
#include "flow/UIManager.h"
#include "services/AdsManager.h"
#include "support/LevelFiles.h"

namespace {

// Plays the tests' quiz (support/LevelFiles.h) to the moment its win screen opens; the state then, with its journal.
void winQuiz(GameHarness& game, nlohmann::json* atWin = nullptr) {
    game.startLevel(6);
    for (const char* press : {"bottom", "bottom", "bottom", "top", "top"}) {
        ASSERT_TRUE(game.tap(press));
        game.wait(6.0);
    }
    game.wait(3.0);               // the ending's 9 s
    const auto s = game.state();  // clears the journal
    ASSERT_TRUE(s["shown"]["win"]);
    if (atWin) *atWin = s;
}

int warnings(const nlohmann::json& s) {
    int n = 0;
    for (const auto& line : s["log"]) n += line["level"] == "warning";
    return n;
}

int count(const nlohmann::json& list, const std::string& item) {
    int n = 0;
    for (const auto& x : list) n += x == item;
    return n;
}

}  // namespace

TEST(Results, WinTimelineWithRewardOffered) {
    const FixtureLevels fixtures;
    GameHarness game({{"Coins", 100}});
    winQuiz(game);
    auto s = game.state();
    EXPECT_EQ(s["labels"]["earned"], "45");
    EXPECT_EQ(s["labels"]["coins"], "100") << "the total shows the balance before the win";
    EXPECT_EQ(s["stored"]["Coins"], 145) << "the coins are stored with the progress";
    EXPECT_EQ(s["stored"]["Level"], 7);
    EXPECT_TRUE(s["shown"]["top_panel"]);
    EXPECT_TRUE(s["shown"]["reward"]);
    EXPECT_FALSE(s["shown"]["no_thanks"]);
    EXPECT_EQ(s["stars"], (nlohmann::json{false, false, false}));
    const std::pair<double, nlohmann::json> stars[] = {
        {0.5, {true, false, false}}, {0.5, {true, true, false}}, {0.5, {true, true, true}}};
    for (const auto& [dt, expected] : stars) {
        game.wait(dt);
        s = game.state();
        EXPECT_EQ(s["stars"], expected);
        EXPECT_EQ(count(s["sounds"], "pop"), 1);
    }
    EXPECT_FALSE(s["shown"]["no_thanks"]) << "1.5 s in";
    game.wait(0.5);
    EXPECT_TRUE(game.state()["shown"]["no_thanks"]) << "2 s with the reward button";
    EXPECT_TRUE(game.tap("next"));
    game.wait(1.0 / 60);  // the next level loads at the end of the frame
    s = game.state();
    EXPECT_EQ(s["stored"]["Coins"], 145) << "continuing stores nothing more";
    EXPECT_EQ(s["labels"]["start_level"], "Level 7");
    EXPECT_FALSE(s["shown"]["win"]);
}

TEST(Results, ContinueAfterOneSecondWithoutAVideo) {
    const FixtureLevels fixtures;
    GameHarness game({}, "nofill");
    winQuiz(game);
    EXPECT_FALSE(game.state()["shown"]["reward"]);
    game.wait(0.99);
    EXPECT_FALSE(game.state()["shown"]["no_thanks"]);
    game.wait(0.02);
    EXPECT_TRUE(game.state()["shown"]["no_thanks"]);
}

TEST(Results, WatchedVideoCountsUpAndStoresThreeTimesTheCoins) {
    const FixtureLevels fixtures;
    GameHarness game({{"Coins", 10}});
    winQuiz(game);
    ASSERT_TRUE(game.tap("reward"));
    auto s = game.state();
    EXPECT_FALSE(s["reward_interactable"]);
    EXPECT_FALSE(s["shown"]["no_thanks"]);
    EXPECT_EQ(s["ad_showing"], "Rewarded_Android");
    // Let the video play to its end, then follow the count-up from its first frame.
    while (!game.state()["ad_showing"].is_null()) game.wait(0.1);
    while (game.state()["labels"]["earned"] != "135") game.wait(1.0 / 60);
    EXPECT_EQ(game.state()["stored"]["Coins"], 145) << "the video pays when it finishes";
    EXPECT_EQ(game.state()["labels"]["coins"], "10") << "the balance before the win";
    const std::tuple<double, const char*, const char*> table[] = {
        {1.0, "32", "135"}, {0.1, "54", "113"}, {0.1, "76", "90"}, {0.1, "98", "68"},
        {0.1, "120", "45"}, {0.1, "142", "23"}, {0.1, "145", "0"}};
    for (const auto& [dt, coins, earned] : table) {
        game.wait(dt);
        s = game.state();
        EXPECT_EQ(s["labels"]["coins"], coins);
        EXPECT_EQ(s["labels"]["earned"], earned);
    }
    EXPECT_EQ(s["stored"]["Coins"], 145);
    game.wait(1.95);
    EXPECT_TRUE(game.state()["shown"]["win"]);
    game.wait(0.1);
    s = game.state();
    EXPECT_FALSE(s["shown"]["win"]) << "the next level loads 2 s after the count-up";
    EXPECT_EQ(s["stored"]["Coins"], 145) << "never 45 on top";
}

TEST(Results, ContinueDuringTheCountUpKeepsTheTripledCoins) {
    const FixtureLevels fixtures;
    GameHarness game;
    winQuiz(game);
    ASSERT_TRUE(game.tap("reward"));
    game.wait(2.0);
    ASSERT_TRUE(game.state()["shown"]["no_thanks"]) << "the continue delay still runs out";
    while (!game.state()["ad_showing"].is_null()) game.wait(0.1);
    game.wait(1.2);
    ASSERT_TRUE(game.tap("next"));
    EXPECT_EQ(game.state()["stored"]["Coins"], 135);
}

TEST(Results, TwoContinuePressesInOneFramePayOnce) {
    const FixtureLevels fixtures;
    GameHarness game;
    winQuiz(game);
    game.wait(2.0);
    UIManager::Instance->NextButtonClick();
    UIManager::Instance->NextButtonClick();
    game.wait(0.02);
    EXPECT_EQ(game.state()["stored"]["Coins"], 45);
}

TEST(Results, VideoWithoutRewardOffersContinueAgain) {
    const FixtureLevels fixtures;
    for (const char* mode : {"skip", "fail"}) {
        GameHarness game({}, mode);
        winQuiz(game);
        ASSERT_TRUE(game.tap("reward"));
        for (int i = 0; i < 200 && !game.state()["shown"]["no_thanks"]; ++i) game.wait(0.1);
        auto s = game.state();
        EXPECT_TRUE(s["shown"]["no_thanks"]) << mode;
        EXPECT_TRUE(game.tap("next"));
        EXPECT_EQ(game.state()["stored"]["Coins"], 45) << mode;
    }
}

TEST(Results, LateFinishCallbackPaysNothing) {
    const FixtureLevels fixtures;
    GameHarness game;
    winQuiz(game);
    AdsManager::Instance->OnAdsDidFinish("Rewarded_Android", engine::ShowResult::Finished);
    game.wait(5.0);
    EXPECT_EQ(game.state()["stored"]["Coins"], 45) << "no reward press on this win screen";
}

TEST(Results, TheBackKeyDuringTheVideoQuitsAndTheWinsCoinsStay) {
    const FixtureLevels fixtures;
    GameHarness game({}, "fill", engine::RuntimePlatform::Android);
    winQuiz(game);
    ASSERT_TRUE(game.tap("reward"));
    ASSERT_EQ(game.state()["ad_showing"], "Rewarded_Android");
    game.cmd("key back");
    const auto s = game.state();
    EXPECT_TRUE(s["quit"]);
    EXPECT_EQ(s["stored"]["Coins"], 45);
    EXPECT_EQ(s["stored"]["Level"], 7);
}

TEST(Results, TheVideoPaysOnceWhateverComesAfterIt) {
    const FixtureLevels fixtures;
    GameHarness game;
    winQuiz(game);
    ASSERT_TRUE(game.tap("reward"));
    AdsManager::Instance->OnAdsDidFinish("Rewarded_Android", engine::ShowResult::Finished);
    AdsManager::Instance->OnAdsDidFinish("Rewarded_Android", engine::ShowResult::Finished);
    UIManager::Instance->CoinColl();
    UIManager::Instance->RewardNotGranted();
    UIManager::Instance->NextButtonClick();
    game.wait(0.02);
    const auto s = game.state();
    EXPECT_EQ(s["stored"]["Coins"], 135);
    EXPECT_FALSE(s["shown"]["win"]);
}

TEST(Results, CoinsStopAtTheLargestIntWithOneWarning) {
    const FixtureLevels fixtures;
    // Balance before the win, stored after the win screen, stored after the video.
    const std::tuple<int, int, int> cases[] = {
        {INT_MAX - 135, INT_MAX - 90, INT_MAX},
        {INT_MAX - 100, INT_MAX - 55, INT_MAX},
        {INT_MAX - 10, INT_MAX, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
    };
    for (const auto& [before, afterWin, afterVideo] : cases) {
        GameHarness game({{"Coins", before}});
        nlohmann::json s;
        winQuiz(game, &s);
        int warned = warnings(s);
        EXPECT_EQ(s["stored"]["Coins"], afterWin) << before;
        ASSERT_TRUE(game.tap("reward"));
        game.wait(8.0);  // the sandbox video, then the count-up
        s = game.state();
        warned += warnings(s);
        EXPECT_EQ(s["stored"]["Coins"], afterVideo) << before;
        EXPECT_EQ(s["labels"]["coins"], std::to_string(afterVideo)) << before;
        EXPECT_EQ(warned, before > INT_MAX - 135 ? 1 : 0) << before;
    }
}

TEST(Results, FinishCallbacksByResultAndPlacement) {
    const FixtureLevels fixtures;
    const std::tuple<const char*, engine::ShowResult, bool, const char*> cases[] = {
        {"Rewarded_Android", engine::ShowResult::Finished, true, nullptr},
        {"Rewarded_Android", engine::ShowResult::Skipped, false, nullptr},
        {"Rewarded_Android", engine::ShowResult::Failed, false, "The ad did not finish due to an error."},
        {"Interstitial_Android", engine::ShowResult::Finished, false, nullptr},
        {"rewarded_android", engine::ShowResult::Finished, false, nullptr},
    };
    for (const auto& [placement, result, pays, warning] : cases) {
        GameHarness game;
        winQuiz(game);
        ASSERT_TRUE(game.tap("reward"));
        game.state();
        // Answered long before the sandbox video's own finish, 6 s from now.
        AdsManager::Instance->OnAdsDidFinish(placement, result);
        game.wait(4.0);
        const auto s = game.state();
        EXPECT_EQ(s["stored"]["Coins"], pays ? 135 : 45) << placement;
        const bool warned = !s["log"].empty() && s["log"][0]["level"] == "warning";
        EXPECT_EQ(warned, warning != nullptr) << placement;
        if (warning) {
            EXPECT_EQ(s["log"][0]["text"], warning);
        }
    }
}

TEST(Results, LossPlaysLoseShowsReplayAndAsksForAnInterstitial) {
    const FixtureLevels fixtures;
    for (const char* mode : {"fill", "nofill"}) {
        GameHarness game({{"Coins", 7}}, mode);
        game.startLevel(6);
        game.wait(5.0);  // the interstitial has loaded by now in fill mode
        ASSERT_TRUE(game.tap("top"));
        game.wait(6.0);
        ASSERT_TRUE(game.tap("top"));
        game.wait(9.0);
        const auto s = game.state();
        EXPECT_TRUE(s["shown"]["lose"]);
        EXPECT_TRUE(s["shown"]["top_panel"]);
        EXPECT_EQ(s["stars"], (nlohmann::json{false, false, false}));
        EXPECT_EQ(count(s["sounds"], "lose"), 1);
        EXPECT_EQ(count(s["ads"], "is_ready:Interstitial_Android"), 1);
        EXPECT_EQ(s["stored"]["Coins"], 7);
        EXPECT_EQ(s["stored"]["Level"], 6);
        if (std::string(mode) == "fill") {
            EXPECT_EQ(s["ad_showing"], "Interstitial_Android");
        } else {
            ASSERT_FALSE(s["log"].empty());
            EXPECT_EQ(s["log"].back()["text"], "Interstitial ad has not been loaded");
        }
        for (int i = 0; i < 100 && !game.state()["ad_showing"].is_null(); ++i) game.wait(0.1);
        EXPECT_TRUE(game.tap("replay"));
        EXPECT_EQ(game.state()["labels"]["start_level"], "Level 6");
    }
}

TEST(Results, BannerShowsOnceTheServiceIsReady) {
    const FixtureLevels fixtures;
    {
        GameHarness game;
        EXPECT_FALSE(game.state()["shown"]["banner"]);
        game.wait(3.0);
        EXPECT_TRUE(game.state()["shown"]["banner"]);
        game.state();
        game.cmd("level 1");
        const auto s = game.state();
        EXPECT_EQ(count(s["ads"], "is_initialized"), 1) << "shown on the first check when ready";
        EXPECT_EQ(count(s["ads"], "banner_show:Banner_Android"), 1);
        EXPECT_TRUE(s["shown"]["banner"]);
    }
    GameHarness never({}, "noinit");  // one game at a time: the managers' instances are global
    never.wait(10.0);
    EXPECT_FALSE(never.state()["shown"]["banner"]);
    EXPECT_EQ(never.state()["sequences"], 1) << "it keeps checking";
}
