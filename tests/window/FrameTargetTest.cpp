// Which pixels a frame's record says may differ from the frame on screen.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "backends/sdl/FrameTarget.h"

namespace {

using Calls = std::function<void(sdl::FrameTarget&)>;
constexpr SDL_Rect kScreen{0, 0, 200, 100};
constexpr engine::Color kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// A right-angled triangle with legs of 10. Its damage box has a margin: from (100.2, 50) it spans
// columns 99 to 112 and rows 49 to 61, which is {99, 49, 14, 13}.
void triangle(sdl::FrameTarget& t, float x, float y) {
    const SDL_Vertex v[3] = {{{x, y}, {9, 9, 9, 255}, {}}, {{x + 10, y}, {9, 9, 9, 255}, {}}, {{x, y + 10}, {9, 9, 9, 255}, {}}};
    t.geometry(v, 3, SDL_BLENDMODE_NONE);
}

// Two fills and a triangle, the first fill's colour, the triangle's place and the clip varied.
Calls frame(engine::Color first, float triangleX = 100.2f, std::optional<SDL_Rect> clip = std::nullopt) {
    // Captures copies, so the call can run long after frame() returns, and the clip's address
    // points into the lambda's own copy.
    return [=](sdl::FrameTarget& t) {
        t.clip(clip ? &*clip : nullptr);
        t.fill({10, 10, 20, 20}, first);
        triangle(t, triangleX, 50);
        t.fill({150, 10, 20, 20}, kBlue);
    };
}

// Two frames and the rectangles expected to differ between them, in the order endRecord() gives
// them, since they are compared by index.
struct Case {
    const char* what;
    Calls before, after;
    std::vector<SDL_Rect> damage;
};

// frame(), then an opaque panel over the triangle's row, drawn last.
Calls underPanel(float triangleX, SDL_Rect panel = {0, 40, 200, 60}) {
    // The panel comes last and is opaque, so where it stays the same it hides any change beneath
    // it.
    return [=](sdl::FrameTarget& t) {
        frame(kRed, triangleX)(t);
        t.fill(panel, kBlue);
    };
}

TEST(FrameTarget, TheDamageCoversEveryCallThatChangedAndNothingElse) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kScreen.w, kScreen.h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    // Near boxes are joined: a move from 100.2 to 120.2 gives columns 99 to 112 and 119 to 132,
    // reported as one box 34 wide, while far ones stay apart. A panel from row 55 cuts a box
    // starting at 49 to 6 rows. A panel that changed is damaged whole and takes in the triangle's
    // boxes.
    const Case cases[] = {
        {"the same calls", frame(kRed), frame(kRed), {}},
        {"a colour", frame(kRed), frame(kBlue), {{10, 10, 20, 20}}},
        {"a triangle within its pixels", frame(kRed, 100.2f), frame(kRed, 100.7f), {}},
        {"a triangle moved", frame(kRed, 100.2f), frame(kRed, 120.2f), {{99, 49, 34, 13}}},
        // A new clip may change what every call draws, where they drew before too.
        {"a clip",
         frame(kRed),
         frame(kRed, 100.2f, SDL_Rect{0, 0, 200, 55}),
         {{10, 10, 20, 20}, {99, 49, 14, 13}, {150, 10, 20, 20}}},
        {"changes far apart",
         frame(kRed, 100.2f),
         [](sdl::FrameTarget& t) {
             t.fill({10, 10, 20, 20}, kBlue);
             triangle(t, 160.2f, 80);
             t.fill({150, 10, 20, 20}, kBlue);
         },
         {{10, 10, 20, 20}, {159, 79, 14, 13}, {99, 49, 14, 13}}},
        {"a move under an opaque panel drawn after it", underPanel(100.2f), underPanel(120.2f), {}},
        {"a move partly under it", underPanel(100.2f, {0, 55, 200, 45}), underPanel(120.2f, {0, 55, 200, 45}),
         {{99, 49, 34, 6}}},
        {"a move under a panel that changed too", underPanel(100.2f), underPanel(120.2f, {0, 40, 200, 59}),
         {{0, 40, 200, 60}}},
        {"a call added between",
         frame(kRed),
         [](sdl::FrameTarget& t) {
             // The added fill repeats the last one exactly, and still counts as a change where it
             // draws.
             frame(kRed)(t);
             t.fill({150, 10, 20, 20}, kBlue);
         },
         {{150, 10, 20, 20}}},
        {"a call gone from the start",
         frame(kRed),
         [](sdl::FrameTarget& t) {
             // The remaining calls each move up one place in the list but must still be matched
             // with their old selves, so only the missing fill is damage.
             triangle(t, 100.2f, 50);
             t.fill({150, 10, 20, 20}, kBlue);
         },
         {{10, 10, 20, 20}}},
    };
    for (const Case& c : cases) {
        sdl::FrameTarget target(renderer);
        target.beginRecord();
        c.before(target);
        const std::span<const SDL_Rect> first = target.endRecord(kScreen);
        ASSERT_EQ(first.size(), 1u) << c.what;
        EXPECT_TRUE(SDL_RectEquals(&first[0], &kScreen)) << c.what << ": nothing shown yet";
        target.finish();
        // Makes the first frame the one on screen, which the next record is compared with. Without
        // it the second frame would again be damaged whole.
        target.keepShown();
        target.beginRecord();
        c.after(target);
        const std::span<const SDL_Rect> damage = target.endRecord(kScreen);
        target.finish();
        // Stops here on a different count, because the loop indexes the expected list by the
        // actual one's size.
        ASSERT_EQ(damage.size(), c.damage.size()) << c.what;
        for (std::size_t i = 0; i < damage.size(); ++i) {
            const SDL_Rect& d = damage[i];
            EXPECT_TRUE(SDL_RectEquals(&d, &c.damage[i])) << c.what << ": " << d.x << " " << d.y << " " << d.w << " " << d.h;
        }
    }
    // The software renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// A kept run stands for its calls only under its own key and clip, and only while recording.
TEST(FrameTarget, RepeatsAKeptRunOnlyUnderItsKeyAndClip) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kScreen.w, kScreen.h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    // The clips differ by a single row, and both cut through the triangle's box, rows 49 to 61.
    constexpr SDL_Rect kClip{0, 0, 200, 55}, kOtherClip{0, 0, 200, 56};
    sdl::FrameTarget target(renderer);
    target.beginRecord();
    target.clip(&kClip);
    // Nothing is kept yet, so the calls have to be made in full, and keep() then files them under
    // the key.
    ASSERT_FALSE(target.repeat(7));
    triangle(target, 100.2f, 50);
    target.keep(7);
    ASSERT_TRUE(target.endRecord(kScreen).size() == 1u);
    target.finish();
    target.keepShown();
    const struct {
        const char* what;
        std::uint64_t key;
        SDL_Rect clip;
        bool repeated;
    } cases[] = {{"its key and clip", 7, kClip, true}, {"another key", 8, kClip, false}, {"another clip", 7, kOtherClip, false}};
    for (const auto& c : cases) {
        target.beginRecord();
        target.clip(&c.clip);
        // Read before repeat(), so an unchanged count shows that the kept run was taken over
        // without hashing its calls again.
        const std::size_t hashed = target.hashed();
        EXPECT_EQ(target.repeat(c.key), c.repeated) << c.what;
        if (c.repeated) {
            EXPECT_EQ(target.hashed(), hashed) << c.what;
            EXPECT_TRUE(target.endRecord(kScreen).empty()) << c.what << ": the same entries as shown";
        } else {
            // Nothing was repeated or drawn, but the record still has to be closed before
            // finish().
            target.endRecord(kScreen);
        }
        target.finish();
        // finish() has ended the recording, so even the kept key is refused.
        EXPECT_FALSE(target.repeat(7)) << c.what << ": while drawing";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
