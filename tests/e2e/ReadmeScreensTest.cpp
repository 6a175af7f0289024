// The README's screenshots, drawn again headless, match the committed pictures.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/ChildGame.h"

namespace {

struct Difference {
    double meanLevels;     // mean absolute difference per channel
    double farPixelShare;  // share of pixels off by more than 24 levels in a channel
};

Difference compare(const std::string& a, const std::string& b) {
    SDL_Surface* x = IMG_Load(a.c_str());
    SDL_Surface* y = IMG_Load(b.c_str());
    Difference d{255, 1};
    if (x && y && x->w == y->w && x->h == y->h) {
        SDL_Surface* xs = SDL_ConvertSurfaceFormat(x, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* ys = SDL_ConvertSurfaceFormat(y, SDL_PIXELFORMAT_RGBA32, 0);
        double sum = 0;
        long far = 0;
        const long pixels = static_cast<long>(xs->w) * xs->h;
        for (int row = 0; row < xs->h; ++row) {
            const auto* p = static_cast<const Uint8*>(xs->pixels) + row * xs->pitch;
            const auto* q = static_cast<const Uint8*>(ys->pixels) + row * ys->pitch;
            for (int i = 0; i < xs->w; ++i) {
                int worst = 0;
                for (int c = 0; c < 3; ++c) {
                    const int diff = std::abs(p[i * 4 + c] - q[i * 4 + c]);
                    sum += diff;
                    worst = std::max(worst, diff);
                }
                far += worst > 24;
            }
        }
        d = {sum / (3.0 * static_cast<double>(pixels)), static_cast<double>(far) / static_cast<double>(pixels)};
        SDL_FreeSurface(xs);
        SDL_FreeSurface(ys);
    }
    if (x) SDL_FreeSurface(x);
    if (y) SDL_FreeSurface(y);
    return d;
}

}  // namespace

TEST(ReadmeScreens, MatchTheCommittedPictures) {
    const auto out = std::filesystem::temp_directory_path() / ("two-replies-shots-" + std::to_string(getpid()));
    const auto data = out / "data";
    std::filesystem::create_directories(out);
    std::ifstream script(TWO_REPLIES_SCREENS);
    ASSERT_TRUE(script) << TWO_REPLIES_SCREENS;
    std::vector<std::string> shots;
    {
        ChildGame game({"--headless", "--data-dir", data.string()});
        for (std::string line; std::getline(script, line);) {
            if (const auto at = line.find("OUT/"); at != std::string::npos) {
                shots.push_back(line.substr(at + 4));
                line.replace(at, 4, out.string() + "/");
            }
            const auto answer = game.send(line);
            EXPECT_FALSE(answer.contains("error")) << line << ": " << answer.dump();
        }
    }
    ASSERT_EQ(shots.size(), 25u);
    for (const auto& shot : shots) {
        const Difference d = compare((out / shot).string(), std::string(TWO_REPLIES_DOCS) + "/" + shot);
        // The pictures show levels 0, 6 and 10, in Japanese too: a writer who changes one redraws them.
        const std::string why = shot + " differs from the committed picture; after a change to a level it shows, "
                                       "redraw the pictures with scripts/screenshots";
        EXPECT_LT(d.meanLevels, 1.0) << why;
        EXPECT_LT(d.farPixelShare, 0.002) << why;
    }
    std::filesystem::remove_all(out);
}
