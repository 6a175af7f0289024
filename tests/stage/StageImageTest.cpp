#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/stage/StageHarness.h"

namespace {

constexpr int kWidth = 270, kHeight = 480;
// Rounding may differ between builds at a few edge pixels; a real change moves many.
constexpr int kTolerance = 24;
constexpr double kAllowedShare = 0.004;

struct GoldenCase {
    const char* file;
    int heroine, sky;
    void (*act)(stage_test::OffscreenStage&);
};

const GoldenCase kGoldens[] = {
    {"heroine0_day_idle.png", 0, 0, [](stage_test::OffscreenStage& s) { s.run(1.0f); }},
    {"heroine1_sunset_texting.png", 1, 1,
     [](stage_test::OffscreenStage& s) {
         s.animator().CrossFade(kTextingState, 0.2f);
         s.run(0.9f);
     }},
    {"heroine2_night_surprised.png", 2, 2,
     [](stage_test::OffscreenStage& s) {
         s.animator().Play(kSurprisedState);
         s.run(0.3f);
     }},
};

// STAGE_UPDATE_GOLDEN=1 rewrites the references after a deliberate change of the look.
TEST(StageImage, MatchesTheReferencePictures) {
    const bool update = std::getenv("STAGE_UPDATE_GOLDEN") != nullptr;
    for (const GoldenCase& g : kGoldens) {
        stage_test::OffscreenStage s(g.heroine, g.sky, kWidth, kHeight);
        g.act(s);
        SDL_Surface& drawn = s.draw();
        const std::string path = std::string(STAGE_GOLDEN_DIR) + "/" + g.file;
        if (update) {
            ASSERT_TRUE(s.savePng(path)) << path;
            continue;
        }
        const stage_test::SurfacePtr golden = stage_test::loadPng(path);
        ASSERT_TRUE(golden) << "no reference picture " << path;
        EXPECT_LT(stage_test::differingShare(drawn, *golden, kTolerance), kAllowedShare) << g.file;
    }
}

TEST(StageImage, CameraShakeMovesTheViewAndRestingRestoresIt) {
    stage_test::OffscreenStage s(0, 0, kWidth, kHeight);
    s.run(0.5f);
    const stage_test::SurfacePtr rest(SDL_DuplicateSurface(&s.draw()));
    engine::GameObject& rig = *s.objects().cameraRig;
    const engine::Vec3 home = rig.localPosition;
    rig.localPosition = home + engine::Vec3{0.25f, -0.2f, 0.2f};  // within the shake's 0.4
    EXPECT_GT(stage_test::differingShare(s.draw(), *rest, kTolerance), 0.05);
    rig.localPosition = home;
    EXPECT_EQ(stage_test::differingShare(s.draw(), *rest, 0), 0.0);
}

TEST(StageImage, EachHeroineIsDrawnWhereHerCameraLooks) {
    // She stands in the top of the screen, above the chat card, below the header: drawing her
    // changes the rows there and none at the very top.
    for (int heroine = 0; heroine < 3; ++heroine) {
        stage_test::OffscreenStage s(heroine, 0, kWidth, kHeight);
        const stage_test::SurfacePtr with(SDL_DuplicateSurface(&s.draw()));
        s.objects().characters->child(static_cast<std::size_t>(heroine))->SetActive(false);
        SDL_Surface& without = s.draw();
        const SDL_Rect band{0, kHeight * 10 / 100, kWidth, kHeight * 30 / 100};
        EXPECT_GT(stage_test::differingShare(*stage_test::crop(*with, band), *stage_test::crop(without, band),
                                             kTolerance),
                  0.08)
            << heroine;
        const SDL_Rect top{0, 0, kWidth, kHeight * 8 / 100};
        EXPECT_EQ(
            stage_test::differingShare(*stage_test::crop(*with, top), *stage_test::crop(without, top), 0),
            0.0)
            << heroine << " pokes out at the top";
    }
}

}  // namespace

// Standing idle she moves a few pixels a second: she is drawn again only when some part of her
// has moved a pixel, yet never shown more than about a pixel from where she is.
TEST(StageImage, TheIdleHeroineIsDrawnAgainOnlyWhenSheHasMovedAPixel) {
    constexpr int kWide = 540, kTall = 960, kFrames = 180;  // her three-second idle loop
    stage_test::OffscreenStage held(0, 0, kWide, kTall);
    stage_test::SurfacePtr last(SDL_DuplicateSurface(&held.draw()));
    int changed = 0;
    for (int frame = 1; frame <= kFrames; ++frame) {
        held.engine().step(stage_test::kFrameMicros);
        SDL_Surface& now = held.draw();
        changed += stage_test::differingShare(now, *last, 0) > 0;
        last.reset(SDL_DuplicateSurface(&now));
        if (frame % 30 == 0) {
            // Her outline a pixel off; half a second behind, 0.8 to 2.8 % of the pixels differ.
            EXPECT_LT(stage_test::differingShare(*last, *held.drawAfresh(), kTolerance), kAllowedShare)
                << "frame " << frame;
        }
    }
    EXPECT_GT(changed, 10);
    EXPECT_LT(changed, kFrames / 2);
}
