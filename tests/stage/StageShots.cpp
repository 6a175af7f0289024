// Writes pictures of every heroine in every state, and of every sky, for the docs:
//   stage_shots <folder>
#include <cstdio>
#include <string>

#include "tests/stage/StageHarness.h"

namespace {

// The lambdas below capture nothing, which is what lets them convert to this plain function
// pointer.
struct Moment {
    const char* name;
    void (*act)(stage_test::OffscreenStage&);
};

// Each state as the chat plays it, caught at a telling moment.
constexpr Moment kMoments[] = {
    {"idle", [](stage_test::OffscreenStage& s) { s.run(1.0f); }},
    {"texting",
     [](stage_test::OffscreenStage& s) {
         s.run(0.5f);
         s.animator().CrossFade(kTextingState, 0.2f);
         // Long enough for the 0.24 s cross-fade to be over, so the picture shows texting alone.
         s.run(1.1f);
     }},
    {"surprised",
     [](stage_test::OffscreenStage& s) {
         s.run(0.5f);
         s.animator().Play(kSurprisedState);
         s.run(0.25f);
     }},
    {"surprised_held",
     [](stage_test::OffscreenStage& s) {
         s.run(0.5f);
         s.animator().Play(kSurprisedState);
         s.run(2.0f);
     }},
};

// Indexed by the sky number given to OffscreenStage, so the order must match the stage's skies.
constexpr const char* kSkyNames[] = {"day", "sunset", "night"};

}  // namespace

// Writes 3 x 4 heroine pictures and 3 sky pictures. A failed save is reported and counted but does
// not stop the rest; the exit code is then 1. The folder must already exist.
int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    int failures = 0;
    const auto shoot = [&](int heroine, int sky, const Moment& m, const std::string& file) {
        // A new stage for each picture, so no animation time carries over from the last.
        stage_test::OffscreenStage s(heroine, sky, 540, 960);
        m.act(s);
        s.draw();
        if (!s.savePng(folder + "/" + file)) {
            std::fprintf(stderr, "Could not write %s/%s: %s\n", folder.c_str(), file.c_str(), SDL_GetError());
            ++failures;
        }
    };
    for (int heroine = 0; heroine < 3; ++heroine)
        for (const Moment& m : kMoments)
            shoot(heroine, heroine, m, "heroine" + std::to_string(heroine) + "_" + m.name + ".png");
    // The first loop pairs each heroine with the sky of her own number; here heroine 1 takes sky 0
    // and heroine 0 the others, all texting.
    for (int sky = 0; sky < 3; ++sky)
        shoot(sky == 0 ? 1 : 0, sky, kMoments[1], std::string("sky_") + kSkyNames[sky] + ".png");
    return failures == 0 ? 0 : 1;
}
