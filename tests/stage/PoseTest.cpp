/*
 * Checks the poses behind the stage's animation without drawing anything. The tests sample a
 * state's clip at chosen times through statePose, or step the engine and read animatorPose, then
 * compare poses with largestTurn, which reduces all bones and the hips to one number in degrees.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "backends/sdl/stage/Clips.h"
#include "tests/stage/StageHarness.h"

namespace {

using stage::Pose;

// The largest angle, in degrees, by which any bone differs between two poses.
float largestTurn(const Pose& a, const Pose& b) {
    float worst = 0;
    for (int i = 0; i < stage::kBoneCount; ++i) {
        // The turn that leads from one pose's bone to the other's; its vector part has length
        // sin(angle / 2) and its w is cos(angle / 2).
        const engine::Quat r = a.rotations[i].inverse() * b.rotations[i];
        // A quaternion and its negative are the same rotation, so the sign of w is dropped;
        // otherwise equal poses could measure 360 degrees apart.
        const float angle = 2 * std::atan2(std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z), std::fabs(r.w));
        worst = std::max(worst, angle * 180 / 3.14159265f);
    }
    return std::max(worst, (a.hips - b.hips).length() * 100);  // a centimetre counts as a degree
}

class PoseTest : public ::testing::Test {
protected:
    // Must stay above animator, which is bound from it.
    stage_test::OffscreenStage stage{0, 0, 8, 8};
    engine::Animator& animator = stage.animator();
};

TEST_F(PoseTest, EveryAnimatorStateHasItsOwnClip) {
    for (const auto& state : animator.states) EXPECT_NE(stage::findClip(state.name), nullptr) << state.name;
}

TEST_F(PoseTest, TextingAndSurprisedLookUnlikeIdle) {
    const Pose idle = stage::statePose(animator, kIdleState, 0.5f);
    for (const char* state : {kTextingState, kSurprisedState})
        for (float t : {0.1f, 0.6f, 1.5f})
            EXPECT_GT(largestTurn(stage::statePose(animator, state, t), idle), 20.0f) << state << " at " << t;
}

TEST_F(PoseTest, LoopingStatesRepeatAndSurprisedHoldsItsLastPose) {
    // Three whole loops of 1.2 s later the pose must be the same again.
    EXPECT_LT(largestTurn(stage::statePose(animator, kTextingState, 0.3f),
                          stage::statePose(animator, kTextingState, 0.3f + 1.2f * 3)),
              0.05f);
    EXPECT_LT(largestTurn(stage::statePose(animator, kIdleState, 2.999f),
                          stage::statePose(animator, kIdleState, 3.001f)),
              0.1f);  // the loop closes without a jump
    EXPECT_GT(largestTurn(stage::statePose(animator, kSurprisedState, 0.1f),
                          stage::statePose(animator, kSurprisedState, 1.6f)),
              20.0f);
    EXPECT_LT(largestTurn(stage::statePose(animator, kSurprisedState, 1.6f),
                          stage::statePose(animator, kSurprisedState, 9.0f)),
              0.01f);
}

TEST_F(PoseTest, CrossFadeFollowsTheAnimatorsBlendFrameByFrame) {
    stage.run(0.5f);
    const Pose before = stage::animatorPose(animator);
    animator.CrossFade(kTextingState, 0.2f);
    // CrossFade takes its duration as a share of a clip, not in seconds: 0.2 of the 1.2 s texting
    // loop is 0.24 s.
    const float fadeSeconds = 0.2f * 1.2f;
    float elapsed = 0;
    Pose previous = before;
    while (elapsed < fadeSeconds + 0.1f) {
        stage.engine().step(stage_test::kFrameMicros);
        elapsed += static_cast<float>(stage_test::kFrameMicros) / 1e6f;
        const Pose shown = stage::animatorPose(animator);
        // At 16.667 ms a frame, 14 frames fall inside the fade and the 15th, at 0.25 s, is past
        // it. The millisecond left out on either side keeps rounding in elapsed from deciding
        // which branch applies.
        if (elapsed < fadeSeconds - 1e-3f) {
            ASSERT_EQ(animator.fromState(), kIdleState);
            EXPECT_NEAR(animator.blend(), elapsed / fadeSeconds, 1e-3f);
            const Pose expected = stage::blend(
                stage::statePose(animator, kIdleState, animator.fromTime()),
                stage::statePose(animator, kTextingState, animator.stateTime()), animator.blend());
            EXPECT_LT(largestTurn(shown, expected), 0.01f) << "at " << elapsed << " s";
        } else if (elapsed > fadeSeconds + 1e-3f) {
            EXPECT_TRUE(animator.fromState().empty());
            EXPECT_LT(largestTurn(shown, stage::statePose(animator, kTextingState, animator.stateTime())),
                      0.01f);
        }
        // No frame jumps: the fade spreads the change over its frames.
        EXPECT_LT(largestTurn(shown, previous), 15.0f) << "at " << elapsed << " s";
        previous = shown;
    }
    // Without this, a pose that never moved would pass the limit on jumps.
    EXPECT_GT(largestTurn(previous, before), 20.0f);
}

}  // namespace
