// Opaque fills written straight into the software renderer's surface give the pixels SDL's
// own fill gives, whatever the clip and the scissor.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <ostream>

#include "backends/sdl/FrameTarget.h"
#include "backends/sdl/SdlHandles.h"

namespace {

constexpr int kW = 64, kH = 48;

struct Case {
    const char* what;
    SDL_Rect fill;
    std::optional<SDL_Rect> clip, scissor;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

// Draws a see-through fill, then the case's opaque one over it and beside it, into a fresh
// surface; direct: the opaque ones go straight into its pixels.
sdl::SurfacePtr draw(const Case& c, bool direct) {
    sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888));
    sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    {
        sdl::FrameTarget target(renderer.get());
        if (direct) target.drawStraightInto(surface.get());
        target.scissor(c.scissor);
        target.clip(c.clip ? &*c.clip : nullptr);
        target.fill({4, 4, 40, 30}, {10, 200, 30, 128});
        target.fill(c.fill, {200, 40, 90, 255});
        target.fill({c.fill.x + 3, c.fill.y + 5, 7, 9}, {1, 2, 3, 255});
        SDL_RenderFlush(renderer.get());
    }
    return surface;
}

class DirectFillTest : public testing::TestWithParam<Case> {};

TEST_P(DirectFillTest, GivesSdlsPixels) {
    const sdl::SurfacePtr sdl = draw(GetParam(), false), direct = draw(GetParam(), true);
    for (int y = 0; y < kH; ++y)
        ASSERT_EQ(std::memcmp(static_cast<const char*>(sdl->pixels) + y * sdl->pitch,
                              static_cast<const char*>(direct->pixels) + y * direct->pitch, kW * 4),
                  0)
            << GetParam().what << ", row " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Fills, DirectFillTest,
    testing::Values(
        Case{"inside", {10, 8, 20, 12}, {}, {}}, Case{"over the edges", {-5, -3, 80, 60}, {}, {}},
        Case{"clipped", {10, 8, 30, 30}, SDL_Rect{15, 12, 10, 40}, {}},
        Case{"clipped and scissored", {0, 0, 64, 48}, SDL_Rect{5, 5, 40, 30}, SDL_Rect{20, 0, 44, 20}},
        Case{"clipped away", {10, 8, 20, 12}, SDL_Rect{40, 30, 10, 10}, {}},
        Case{"outside", {70, 50, 10, 10}, {}, {}}),
    [](const testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

}  // namespace
