// A still stage repeats its record instead of hashing its triangles again; whatever changes
// what it shows still shows as damage.
#include <gtest/gtest.h>

#include "tests/stage/StageHarness.h"

namespace {

constexpr int kWidth = 270, kHeight = 480;

// One change to try on the stage, and whether record() should then report damage.
struct Step {
    const char* what;
    void (*act)(stage_test::OffscreenStage&);
    bool changes;
};

TEST(StillStage, RepeatsItsRecordUntilWhatItShowsChanges) {
    const Step steps[] = {
        {"nothing", [](stage_test::OffscreenStage&) {}, false},
        {"a frame's breathing within a pixel", [](stage_test::OffscreenStage& s) { s.engine().step(1000); }, false},
        {"a new pose",
         [](stage_test::OffscreenStage& s) {
             s.animator().CrossFade(kTextingState, 0.2f);
             // Running for 0.5 outlasts the 0.2 fade, so the pose has settled and the next step
             // can expect no damage.
             s.run(0.5f);
         },
         true},
        {"nothing again", [](stage_test::OffscreenStage&) {}, false},
        {"another sky", [](stage_test::OffscreenStage& s) { s.engine().scene().skybox = s.objects().skies[1]; }, true},
        {"the sky back", [](stage_test::OffscreenStage& s) { s.engine().scene().skybox = s.objects().skies[0]; }, true},
        {"the camera moved",
         [](stage_test::OffscreenStage& s) {
             s.objects().camera->setWorldPosition(s.objects().camera->worldPosition() + engine::Vec3{0.05f, 0, 0});
         },
         true},
        {"nothing at last", [](stage_test::OffscreenStage&) {}, false},
    };
    stage_test::OffscreenStage s(0, 0, kWidth, kHeight);
    // The first record has nothing earlier to repeat, so it must give one rectangle; from here on
    // an empty result means the picture stood still.
    ASSERT_EQ(s.record().size(), 1u);
    // The steps share one stage and each is judged against what the step before left, so their
    // order matters: putting the sky back is a change only because another sky was recorded first.
    for (const Step& step : steps) {
        step.act(s);
        // Read after the act and before record(), so that only the hashing done by record() is
        // counted.
        const std::size_t hashed = s.target().hashed();
        const std::vector<SDL_Rect> damage = s.record();
        EXPECT_EQ(!damage.empty(), step.changes) << step.what;
        if (step.changes)
            EXPECT_GT(s.target().hashed() - hashed, 100u) << step.what << ": her triangles hashed again";
        else
            EXPECT_EQ(s.target().hashed(), hashed) << step.what;
    }
}

}  // namespace
