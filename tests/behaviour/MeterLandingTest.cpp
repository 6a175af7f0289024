// At a win the drawn heart runs on to the flag in about 0.6 s (at once with reduced motion),
// while the meter's value stays where the answers left it.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "platform/Ui.h"
#include "support/WinningPath.h"
#include "support/LevelFiles.h"

namespace {

constexpr int kQuiz = 6;

// The heart's left edge in the header; where a meter of 0 draws it is the flag's side.
float HeartX(GameHarness& game) {
    engine::GameObject* heart = nullptr;
    engine::forEachInTree(game.session->engine().sceneRoot(), [&heart](engine::GameObject& o) {
        if (!heart && o.name() == "Heart") heart = &o;
    });
    return heart->GetComponent<engine::RectTransform>()->offsetMin.x;
}

void WinQuiz(GameHarness& game) {
    game.pastSplash();
    ASSERT_TRUE(game.tap("start"));
    game.wait(5);
    for (const std::string& press : WinningPath(kQuiz)) {
        ASSERT_TRUE(game.tap(press));
        game.wait(7);
    }
    while (game.state()["screen"] != "win") game.wait(1.0 / 60);
}

TEST(MeterLanding, TheHeartRunsToTheFlagAndTheMeterKeepsItsValue) {
    const FixtureLevels fixtures;
    struct Case {
        int reducedMotion;
        double seconds;  // from the win card opening to the heart at the flag
    };
    for (const Case c : {Case{0, 0.6}, Case{1, 0.0}}) {
        SCOPED_TRACE("reduced motion " + std::to_string(c.reducedMotion));
        GameHarness game({{"Level", kQuiz}, {"ReducedMotion", c.reducedMotion}});
        WinQuiz(game);
        const float meter = game.state()["meter"];
        EXPECT_GT(meter, 0.0f) << "the answers leave the meter short of the flag";
        const float atFlag = 920 - 6 - 42;  // the meter's right end, less the heart's half width
        if (c.seconds > 0) {
            EXPECT_LT(HeartX(game), atFlag - 1) << "still on its way as the card opens";
            game.wait(c.seconds / 2);
            EXPECT_LT(HeartX(game), atFlag - 1);
        }
        game.wait(c.seconds + 0.05);
        EXPECT_FLOAT_EQ(HeartX(game), atFlag);
        EXPECT_FLOAT_EQ(game.state()["meter"].get<float>(), meter) << "only the drawing moves";
    }
}

}  // namespace
