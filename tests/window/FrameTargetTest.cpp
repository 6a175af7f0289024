// Which pixels a frame's record says may differ from the frame on screen.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "backends/sdl/FrameTarget.h"

namespace {

using Calls = std::function<void(sdl::FrameTarget&)>;
constexpr SDL_Rect kScreen{0, 0, 200, 100};
constexpr engine::Color kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

void triangle(sdl::FrameTarget& t, float x, float y) {
    const SDL_Vertex v[3] = {{{x, y}, {9, 9, 9, 255}, {}}, {{x + 10, y}, {9, 9, 9, 255}, {}}, {{x, y + 10}, {9, 9, 9, 255}, {}}};
    t.geometry(v, 3, SDL_BLENDMODE_NONE);
}

// Two fills and a triangle, the first fill's colour, the triangle's place and the clip varied.
Calls frame(engine::Color first, float triangleX = 100.2f, std::optional<SDL_Rect> clip = std::nullopt) {
    return [=](sdl::FrameTarget& t) {
        t.clip(clip ? &*clip : nullptr);
        t.fill({10, 10, 20, 20}, first);
        triangle(t, triangleX, 50);
        t.fill({150, 10, 20, 20}, kBlue);
    };
}

struct Case {
    const char* what;
    Calls before, after;
    std::optional<SDL_Rect> damage;
};

TEST(FrameTarget, TheDamageCoversEveryCallThatChangedAndNothingElse) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kScreen.w, kScreen.h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    const Case cases[] = {
        {"the same calls", frame(kRed), frame(kRed), std::nullopt},
        {"a colour", frame(kRed), frame(kBlue), SDL_Rect{10, 10, 20, 20}},
        {"a triangle within its pixels", frame(kRed, 100.2f), frame(kRed, 100.7f), std::nullopt},
        {"a triangle moved", frame(kRed, 100.2f), frame(kRed, 120.2f), SDL_Rect{99, 49, 34, 13}},
        // A new clip may change what every call draws, where they drew before too.
        {"a clip", frame(kRed), frame(kRed, 100.2f, SDL_Rect{0, 0, 200, 55}), SDL_Rect{10, 10, 160, 52}},
        {"a call added between",
         frame(kRed),
         [](sdl::FrameTarget& t) {
             frame(kRed)(t);
             t.fill({150, 10, 20, 20}, kBlue);
         },
         SDL_Rect{150, 10, 20, 20}},
        // The triangle between them matches its counterpart, so it is not drawn again.
        {"a colour, and a call added further on",
         frame(kRed),
         [](sdl::FrameTarget& t) {
             t.fill({10, 10, 20, 20}, kBlue);
             triangle(t, 100.2f, 50);
             t.fill({40, 10, 10, 10}, kRed);
             t.fill({150, 10, 20, 20}, kBlue);
         },
         SDL_Rect{10, 10, 40, 20}},
        {"a call gone from the start",
         frame(kRed),
         [](sdl::FrameTarget& t) {
             triangle(t, 100.2f, 50);
             t.fill({150, 10, 20, 20}, kBlue);
         },
         SDL_Rect{10, 10, 20, 20}},
    };
    for (const Case& c : cases) {
        sdl::FrameTarget target(renderer);
        target.beginRecord();
        c.before(target);
        EXPECT_EQ(target.endRecord(kScreen).value_or(SDL_Rect{}).w, kScreen.w) << c.what << ": nothing shown yet";
        target.finish();
        target.keepShown();
        target.beginRecord();
        c.after(target);
        const std::optional<SDL_Rect> damage = target.endRecord(kScreen);
        target.finish();
        ASSERT_EQ(damage.has_value(), c.damage.has_value()) << c.what;
        if (damage) {
            EXPECT_TRUE(SDL_RectEquals(&*damage, &*c.damage))
                << c.what << ": " << damage->x << " " << damage->y << " " << damage->w << " " << damage->h;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
