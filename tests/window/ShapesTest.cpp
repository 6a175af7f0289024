// With GL the shapes' pictures share one atlas texture: each lands where the atlas says, none
// over another; a full atlas is made larger and the frame after it is drawn whole, from the
// new places; and a fill drawn as a tinted copy of the atlas's white has SDL's own pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "backends/sdl/FrameTarget.h"
#include "backends/sdl/ShapeAtlas.h"
#include "backends/sdl/Shapes.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {

struct Software {
    explicit Software(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)),
          renderer(SDL_CreateSoftwareRenderer(surface.get())) {}
    std::vector<Uint32> pixels() const {
        SDL_RenderFlush(renderer.get());
        const auto* p = static_cast<const Uint32*>(surface->pixels);
        return {p, p + surface->w * surface->h};
    }
    sdl::SurfacePtr surface;
    sdl::RendererPtr renderer;
};

TEST(ShapeAtlasTest, EachPictureLandsWhereItSaysAndNoneOverAnother) {
    constexpr int kSide = 512;  // the first atlas's
    Software sw(kSide, kSide);
    sdl::ShapeAtlas atlas(sw.renderer.get());
    const std::vector<std::pair<int, int>> sizes = {{30, 30}, {200, 10}, {10, 200}, {64, 64}, {1, 1},
                                                    {256, 5}, {17, 33}, {90, 12}, {5, 5},    {40, 70}};
    std::vector<std::pair<SDL_Rect, Uint32>> placed;
    bool full = false;
    for (int round = 0; round < 100 && !full; ++round)
        for (const auto& [w, h] : sizes) {
            const Uint32 colour = 0xFF000000 | static_cast<Uint32>(placed.size() + 1) * 0x030507;
            const auto at = atlas.add(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), colour));
            if (!at) {
                full = true;
                continue;
            }
            EXPECT_EQ(at->w, w);
            EXPECT_EQ(at->h, h);
            EXPECT_TRUE(at->x >= 0 && at->y >= 0 && at->x + w <= kSide && at->y + h <= kSide);
            placed.emplace_back(*at, colour);
        }
    ASSERT_TRUE(full);
    int side = 0;
    SDL_QueryTexture(atlas.texture(), nullptr, nullptr, &side, nullptr);
    ASSERT_EQ(side, kSide);
    SDL_SetTextureBlendMode(atlas.texture(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(sw.renderer.get(), atlas.texture(), nullptr, nullptr);
    const std::vector<Uint32> shown = sw.pixels();
    for (const auto& [at, colour] : placed)
        for (int y = at.y; y < at.y + at.h; ++y)
            for (int x = at.x; x < at.x + at.w; ++x)
                ASSERT_EQ(shown[static_cast<std::size_t>(y * kSide + x)], colour & 0xFFFFFF) << x << "," << y;

    const std::vector<std::uint32_t> wide(static_cast<std::size_t>(kSide + 1) * 2, 0xFFFFFFFF);
    EXPECT_FALSE(atlas.add(kSide + 1, 2, wide));
    atlas.empty(true);
    EXPECT_TRUE(atlas.add(kSide + 1, 2, wide));
}

// A GL renderer of a hidden window, drawing into a texture it reads back (the software
// renderer draws each picture from a texture of its own); skipped where there is none.
class GlShapesTest : public ::testing::Test {
protected:
    static constexpr int kW = 256, kH = 96;

    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
#ifdef __SANITIZE_ADDRESS__
        __lsan_disable();  // the display's client libraries, loaded by SDL, keep blocks of their own
#endif
        video.emplace(SDL_INIT_VIDEO);
        ASSERT_TRUE(video->ok()) << SDL_GetError();
        window.reset(SDL_CreateWindow("shapes", 0, 0, 64, 64, SDL_WINDOW_HIDDEN));
        if (window)
            renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
        SDL_RendererInfo info{};
        if (!renderer || SDL_GetRendererInfo(renderer.get(), &info) != 0 || std::string_view(info.name) == "software")
            GTEST_SKIP() << "no GL renderer here";
        canvas.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kW, kH));
        ASSERT_EQ(SDL_SetRenderTarget(renderer.get(), canvas.get()), 0) << SDL_GetError();
    }
    void TearDown() override {
        if (canvas) SDL_SetRenderTarget(renderer.get(), nullptr);
    }
    std::vector<Uint32> read() {
        std::vector<Uint32> out(kW * kH);
        SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), kW * 4);
        return out;
    }
    void clear() {
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
    }

    std::optional<sdl::Subsystem> video;
    sdl::WindowPtr window;
    sdl::RendererPtr renderer;
    sdl::TexturePtr canvas;
};

// Many stars of their own colours, made for later frames, fill the atlas: the frame on screen
// drew its star from a place now let go.
TEST_F(GlShapesTest, AFullAtlasDrawsTheNextFrameWholeFromTheNewPlaces) {
    const SDL_Rect screen{0, 0, kW, kH};
    const auto drawStar = [](sdl::Shapes& shapes) { shapes.star(20, 10, 60, {250, 200, 40, 255}); };
    sdl::FrameTarget target(renderer.get());
    sdl::Shapes shapes(target);
    const auto frame = [&] {
        target.beginRecord();
        drawStar(shapes);
        const std::span<const SDL_Rect> damage = target.endRecord(screen);
        const std::vector<SDL_Rect> parts(damage.begin(), damage.end());
        if (!parts.empty()) {
            clear();
            drawStar(shapes);
        }
        target.finish();
        target.keepShown();
        return parts;
    };
    ASSERT_EQ(frame().size(), 1u);
    ASSERT_TRUE(frame().empty());
    {
        const sdl::FrameTarget::Unrecorded quiet(target);
        for (int i = 0; i < 100; ++i) shapes.star(0, 0, 60, {static_cast<unsigned char>(2 * i), 0, 90, 255});
    }
    const std::vector<SDL_Rect> parts = frame();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(SDL_RectEquals(&parts[0], &screen));
    const std::vector<Uint32> drawn = read();
    clear();
    sdl::FrameTarget freshTarget(renderer.get());
    sdl::Shapes fresh(freshTarget);
    drawStar(fresh);
    EXPECT_EQ(drawn, read());
}

// A fill between copies from the atlas would end GL's draw call: it is a tinted copy of white
// there, stretched, blended, next to other pictures, and must not show it.
TEST_F(GlShapesTest, AFillHasTheSamePixelsAsSdlsOwn) {
    std::vector<Uint32> gradient(kW * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            gradient[static_cast<std::size_t>(y * kW + x)] =
                0xFF000000 | Uint32(x) << 16 | Uint32((x * 5 + y) & 255) << 8 | Uint32((x * 11 + 3 * y) & 255);
    const sdl::TexturePtr back(
        SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kW, kH));
    SDL_UpdateTexture(back.get(), nullptr, gradient.data(), kW * 4);
    const std::vector<std::pair<SDL_Rect, engine::Color>> fills = {
        {{0, 0, 200, 50}, {18, 14, 40, 255}},   {{3, 5, 21, 30}, {250, 249, 253, 255}},
        {{10, 40, 240, 50}, {18, 14, 40, 150}}, {{100, 0, 1, 96}, {200, 90, 7, 1}},
        {{50, 20, 7, 3}, {255, 255, 255, 254}}, {{0, 60, 256, 36}, {0, 0, 0, 128}}};
    const auto draw = [&](bool throughShapes) {
        SDL_RenderCopy(renderer.get(), back.get(), nullptr, nullptr);
        sdl::FrameTarget target(renderer.get());
        if (throughShapes) {
            sdl::Shapes shapes(target);
            shapes.star(200, 50, 40, {250, 200, 40, 255});  // a picture beside the white one
            for (const auto& [rect, colour] : fills) shapes.fillRounded(rect, 0, colour);
            return read();
        }
        sdl::Shapes(target).star(200, 50, 40, {250, 200, 40, 255});  // gone before the fills
        for (const auto& [rect, colour] : fills) target.fill(rect, colour);
        return read();
    };
    EXPECT_EQ(draw(true), draw(false));
}

}  // namespace
