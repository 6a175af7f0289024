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
    // The heroine stands in the top of the screen, above the chat card: her rows are there.
    for (int heroine = 0; heroine < 3; ++heroine) {
        stage_test::OffscreenStage with(heroine, 0, kWidth, kHeight);
        const stage_test::SurfacePtr shown(SDL_DuplicateSurface(&with.draw()));
        with.objects().characters->child(static_cast<std::size_t>(heroine))->SetActive(false);
        SDL_Surface& empty = with.draw();
        const int top = kHeight * 10 / 100, bottom = kHeight * 40 / 100;
        SDL_Rect band{0, top, kWidth, bottom - top};
        const stage_test::SurfacePtr a(SDL_CreateRGBSurfaceWithFormat(0, band.w, band.h, 32, SDL_PIXELFORMAT_RGB888));
        const stage_test::SurfacePtr b(SDL_CreateRGBSurfaceWithFormat(0, band.w, band.h, 32, SDL_PIXELFORMAT_RGB888));
        SDL_BlitSurface(shown.get(), &band, a.get(), nullptr);
        SDL_BlitSurface(&empty, &band, b.get(), nullptr);
        EXPECT_GT(stage_test::differingShare(*a, *b, kTolerance), 0.08) << heroine;
        SDL_Rect above{0, 0, kWidth, kHeight * 8 / 100};
        SDL_BlitSurface(shown.get(), &above, a.get(), nullptr);
        SDL_BlitSurface(&empty, &above, b.get(), nullptr);
        EXPECT_EQ(stage_test::differingShare(*a, *b, 0), 0.0) << heroine << " pokes out at the top";
    }
}

}  // namespace
