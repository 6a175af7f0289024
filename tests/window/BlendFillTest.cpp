// A see-through fill blended straight into the window's pixels is what SDL draws when it
// copies an opaque texture of the colour with its alpha modulated, pixel for pixel, and
// stays inside the clip.
#include <gtest/gtest.h>

#include <vector>

#include "backends/sdl/FrameTarget.h"
#include "backends/sdl/SdlHandles.h"

namespace {

constexpr int kW = 256, kH = 64;

// Every channel value across, the top byte set on some.
sdl::SurfacePtr gradient() {
    sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                Uint32(y % 2 ? 0x7F : 0) << 24 | Uint32(x) << 16 | Uint32((x * 5 + y) & 255) << 8 | Uint32((x * 11) & 255);
    return s;
}

std::vector<Uint32> pixels(const SDL_Surface& s) {
    const auto* p = static_cast<const Uint32*>(s.pixels);
    return {p, p + s.w * s.h};
}

// SDL's own: an opaque texture of the colour, copied with its alpha as the modulation.
std::vector<Uint32> bySdl(engine::Color c, const SDL_Rect& rect, const SDL_Rect& clip) {
    sdl::SurfacePtr s = gradient();
    sdl::RendererPtr r(SDL_CreateSoftwareRenderer(s.get()));
    sdl::TexturePtr band(SDL_CreateTexture(r.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, kW, kH));
    const std::vector<Uint32> colour(kW * kH, Uint32{c.r} << 16 | Uint32{c.g} << 8 | c.b);
    SDL_UpdateTexture(band.get(), nullptr, colour.data(), kW * 4);
    SDL_SetTextureBlendMode(band.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(band.get(), c.a);
    SDL_RenderSetClipRect(r.get(), &clip);
    const SDL_Rect src{0, 0, rect.w, rect.h};
    SDL_RenderCopy(r.get(), band.get(), &src, &rect);
    SDL_RenderFlush(r.get());
    return pixels(*s);
}

std::vector<Uint32> byTarget(engine::Color c, const SDL_Rect& rect, const SDL_Rect& clip) {
    sdl::SurfacePtr s = gradient();
    sdl::RendererPtr r(SDL_CreateSoftwareRenderer(s.get()));
    sdl::FrameTarget target(r.get());
    target.drawStraightInto(s.get());
    target.clip(&clip);
    EXPECT_TRUE(target.blendFill(rect, c));
    return pixels(*s);
}

TEST(BlendFillTest, EveryAlphaAndChannelAsSdlBlendsThem) {
    const SDL_Rect all{0, 0, kW, kH}, most{1, 0, kW - 1, kH};  // four pixels at a time, and the rest
    for (int a = 1; a < 255; ++a)
        for (const engine::Color c : {engine::Color{0, 0, 0, 0}, {255, 255, 255, 0}, {18, 14, 40, 0}, {200, 90, 7, 0}}) {
            const engine::Color see{c.r, c.g, c.b, static_cast<unsigned char>(a)};
            ASSERT_EQ(byTarget(see, most, all), bySdl(see, most, all)) << "alpha " << a;
        }
}

TEST(BlendFillTest, StaysInsideTheClipAndTheSurface) {
    const engine::Color dim{18, 14, 40, 150};
    const SDL_Rect odd{3, 5, 21, 30}, clip{10, 7, 100, 40}, beyond{-20, -9, kW + 50, 30};
    EXPECT_EQ(byTarget(dim, odd, clip), bySdl(dim, odd, clip));
    EXPECT_EQ(byTarget(dim, beyond, clip), bySdl(dim, beyond, clip));
    EXPECT_EQ(byTarget(dim, beyond, {0, 0, kW, kH}), bySdl(dim, beyond, {0, 0, kW, kH}));
}

TEST(BlendFillTest, RecordingDrawsNothing) {
    sdl::SurfacePtr s = gradient();
    sdl::RendererPtr r(SDL_CreateSoftwareRenderer(s.get()));
    sdl::FrameTarget target(r.get());
    target.drawStraightInto(s.get());
    target.beginRecord();
    EXPECT_FALSE(target.blendFill({0, 0, kW, kH}, {18, 14, 40, 150}));
    EXPECT_EQ(pixels(*s), pixels(*gradient()));
}

}  // namespace
