#include <set>

#include "GameHarness.h"
#include "flow/UIManager.h"
#include "services/AdsManager.h"
#include "stage/CameraShake.h"
#include "stage/MechanicsManager.h"
#include "stage/SliderScripts.h"
#include "support/LevelFiles.h"
#include "support/WinningPath.h"

namespace {

engine::GameObject& rig(GameHarness& game) { return *game.session->engine().mainCamera()->parent(); }
CameraShake& shake(GameHarness& game) { return *rig(game).GetComponent<CameraShake>(); }

}  // namespace

TEST(CameraShakeBehaviour, ShakesWithinItsDistanceForItsDurationThenRests) {
    GameHarness game;
    game.wait(0.1);
    const engine::Vec3 rest = rig(game).localPosition;
    const engine::Vec3 cameraWorld = game.session->engine().mainCamera()->worldPosition();
    shake(game).setShake(0.5f);
    bool moved = false;
    for (int frame = 0; frame < 30; ++frame) {  // 0.5 s
        game.wait(1.0 / 60);
        const float distance = (rig(game).localPosition - rest).length();
        EXPECT_LE(distance, 0.4f + 1e-5f);
        moved = moved || distance > 0;
    }
    EXPECT_TRUE(moved);
    game.wait(2.0 / 60);
    EXPECT_EQ(rig(game).localPosition, rest);
    EXPECT_EQ(shake(game).shakeDuration, 0.0f);
    EXPECT_EQ(game.session->engine().mainCamera()->worldPosition(), cameraWorld) << "the camera placement survives";
}

TEST(CameraShakeBehaviour, DurationIsReplacedNotAddedAndNeverEndsWithoutDecrease) {
    GameHarness game;
    game.wait(0.1);
    shake(game).setShake(10.0f);
    shake(game).setShake(0.1f);
    game.wait(0.2);
    EXPECT_EQ(shake(game).shakeDuration, 0.0f) << "the second call replaced the first";
    shake(game).decreaseFactor = 0.0f;
    shake(game).setShake(0.1f);
    game.wait(5.0);
    EXPECT_FLOAT_EQ(shake(game).shakeDuration, 0.1f);
    shake(game).setShake(-1.0f);
    const engine::Vec3 before = rig(game).localPosition;
    game.wait(1.0 / 60);
    EXPECT_NE(rig(game).localPosition, before) << "a negative shake puts it back at rest in the next frame";
}

TEST(CameraShakeBehaviour, TheLoseScreenShakesTheCamera) {
    const FixtureLevels fixtures;
    GameHarness game;
    game.startLevel(6);
    ASSERT_TRUE(game.tap("top"));
    game.wait(6.0);
    ASSERT_TRUE(game.tap("top"));
    game.wait(9.0);
    ASSERT_TRUE(game.state()["shown"]["lose"]);
    EXPECT_GT(shake(game).shakeDuration, 0.0f);
}

TEST(SliderFill, TheMeterImageFollowsItsSlider) {
    GameHarness game;
    game.wait(0.1);
    UIManager& ui = *UIManager::Instance;
    const auto* follower = ui._answerProgress->gameObject().GetComponent<SliderScripts>();
    ASSERT_NE(follower, nullptr);
    EXPECT_FLOAT_EQ(follower->fill->fillAmount, ui._answerProgress->value()) << "filled at its start";
    ui.AddScore(-0.1f);
    EXPECT_FLOAT_EQ(follower->fill->fillAmount, ui._answerProgress->value());
}

TEST(AdsPlatform, GameIdFollowsThePlatformAndInitialisationIsAlwaysAsked) {
    const std::pair<engine::RuntimePlatform, const char*> cases[] = {
        {engine::RuntimePlatform::Android, "android"},
        {engine::RuntimePlatform::IPhonePlayer, "ios"},
        {engine::RuntimePlatform::Other, ""}};
    for (const auto& [platform, expected] : cases) {
        GameHarness game({}, "fill", platform);
        const AdsManager& ads = *AdsManager::Instance;
        const std::string want = std::string(expected) == "android" ? ads.androidGameId
                                 : std::string(expected) == "ios"   ? ads.iosGameId
                                                                    : "";
        EXPECT_EQ(ads.gameId, want) << expected;
        const auto calls = game.state()["ads"];
        EXPECT_NE(std::find(calls.begin(), calls.end(), "initialize"), calls.end()) << expected;
    }
}

// With reduced motion the lose screen starts no shake; the timings are those of every loss.
TEST(ReducedMotion, TheLoseScreenDoesNotShakeTheCamera) {
    for (const int reduced : {0, 1}) {
        GameHarness game({{"ReducedMotion", reduced}});
        game.startLevel(0);
        for (const std::string& press : ShortestPath(0, StepResult::Kind::Lose)) {
            ASSERT_TRUE(game.tap(press));
            game.wait(6.0);
        }
        bool lost = false;
        for (int frame = 0; frame < 900 && !lost; ++frame) {
            game.wait(1.0 / 60);
            lost = game.state()["shown"]["lose"].get<bool>();
        }
        std::set<std::string> cameras;
        for (int frame = 0; frame < 20; ++frame) {
            cameras.insert(game.state()["camera"]["pos"].dump());
            game.wait(1.0 / 60);
        }
        EXPECT_TRUE(lost);
        if (reduced)
            EXPECT_EQ(cameras.size(), 1u) << "the camera stands still";
        else
            EXPECT_GT(cameras.size(), 5u) << "the camera shakes";
    }
}
