// Offscreen frames of the test scene, checked by their pixels.
#include <SDL_image.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "TestScene.h"
#include "backends/sdl/CanvasLayout.h"
#include "platform/Animator.h"
#include "platform/Palette.h"

namespace {

using engine::Align;
using testscene::kChatX0;
using testscene::kChatX1;
using testscene::kChatY1;

constexpr std::uint32_t kLetterbox = 0x121118;

std::uint32_t rgb(engine::Color c) {
    return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
}

bool saturated(std::uint32_t p) {
    const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
    return std::max({r, g, b}) - std::min({r, g, b}) > 80;
}

class DrawTest : public WindowTest {
protected:
    // Saturated pixels in the first bubble's row band, right of the avatar column.
    int colourfulPixelsInFirstBubble() {
        int count = 0;
        for (int y = py(kChatY1 - 40); y < py(kChatY1 - 130); ++y)
            for (int x = px(kChatX0 + testscene::kBoyMargin); x < px(kChatX1); ++x)
                count += saturated(pixel(x, y));
        return count;
    }
    // Girl-coloured pixels where the newest bubble of a full chat sits once it is in place.
    int newestInPlace() {
        int found = 0;
        for (int x = px(kChatX0); x < px(kChatX1); ++x)
            found += pixel(x, py(testscene::kChatY0 + 32 + 20)) == rgb(testscene::kGirl);
        return found;
    }
};

// The game's own emoji: its emoji font is cut to those of its texts.
TEST_F(DrawTest, EmojiInABubbleAreDrawnInColourAndPlainTextIsNot) {
    testscene::AddBubble(scene, Align::Left, "plain words only");
    engine.ForceUpdateCanvases();
    frame();
    EXPECT_EQ(colourfulPixelsInFirstBubble(), 0);

    engine.Destroy(*scene.chat->child(0));
    frame();
    testscene::AddBubble(scene, Align::Left, "emoji 🤠🔥 and 🔥");
    engine.ForceUpdateCanvases();
    frame();
    EXPECT_GT(colourfulPixelsInFirstBubble(), 100);
}

TEST_F(DrawTest, BubblesHugTheirSidesAtTheirMargins) {
    testscene::AddBubble(scene, Align::Left, "Hello there");
    testscene::AddBubble(scene, Align::Right, "Hi");
    engine.ForceUpdateCanvases();
    frame();
    // One-line bubbles, 24 apart, from 32 below the viewport's top.
    const int boyRow = py(kChatY1 - 32 - 40), girlRow = py(kChatY1 - 32 - 114 - 24 - 40);
    int boyLeft = -1, girlRight = -1;
    for (int x = 0; x < 540; ++x) {
        if (boyLeft < 0 && pixel(x, boyRow) == rgb(testscene::kBoy)) boyLeft = x;
        if (pixel(x, girlRow) == rgb(testscene::kGirl)) girlRight = x;
    }
    EXPECT_NEAR(boyLeft, px(kChatX0 + testscene::kBoyMargin), 1);
    EXPECT_NEAR(girlRight + 1, px(kChatX1 - testscene::kGirlMargin), 1);
}

TEST_F(DrawTest, TheNewestBubbleStaysInView) {
    for (int i = 0; i < 12; ++i) testscene::AddBubble(scene, Align::Left, "line " + std::to_string(i));
    testscene::AddBubble(scene, Align::Right, "newest");
    engine.ForceUpdateCanvases();
    frame();
    // The newest (girl) bubble ends 32 above the viewport's bottom edge.
    EXPECT_GT(newestInPlace(), 40);
}

TEST_F(DrawTest, ANewBubbleComesInOverItsArrivalUnlessItsAnimatorIsOff) {
    for (const bool reducedMotion : {false, true}) {
        SCOPED_TRACE(reducedMotion ? "reduced motion" : "arriving");
        for (int i = 0; i < 12; ++i) testscene::AddBubble(scene, Align::Left, "line " + std::to_string(i));
        frame();
        testscene::AddBubble(scene, Align::Right, "newest");
        auto& arrival = scene.chat->child(scene.chat->childCount() - 1)->AddComponent<engine::Animator>();
        arrival.states = {{engine::kArriveState, 0.18f, false}};
        arrival.Play(engine::kArriveState);
        arrival.setEnabled(!reducedMotion);
        engine.ForceUpdateCanvases();
        frame();
        const int early = newestInPlace();
        frame(200000);
        const int settled = newestInPlace();
        EXPECT_GT(settled, 40);
        if (reducedMotion)
            EXPECT_EQ(early, settled) << "in place at once";
        else
            EXPECT_EQ(early, 0) << "still below the newest place, and faded";
        for (std::size_t i = scene.chat->childCount(); i-- > 0;) engine.Destroy(*scene.chat->child(i));
        frame();
    }
}

TEST_F(DrawTest, AFillIsDrawnFromItsOriginsSide) {
    auto& fill = *scene.meter->gameObject().child(0)->GetComponent<engine::Image>();
    scene.meter->setValue(0.3f);
    int spans[2][2];  // per origin: the first and last pink column
    for (const Align origin : {Align::Left, Align::Right}) {
        fill.fillOrigin = origin;
        frame();
        int first = 540, last = -1;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x)
                if (pixel(x, y) == rgb(testscene::kPink)) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        spans[origin == Align::Right][0] = first;
        spans[origin == Align::Right][1] = last;
    }
    const int width = spans[0][1] - spans[0][0];
    EXPECT_NEAR(spans[1][1] - spans[1][0], width, 2) << "the same amount";
    EXPECT_GT(spans[1][0], spans[0][1]) << "from the other end of the same track";
}

struct LetterboxCase {
    int width, height;
    SDL_Point bar1, bar2, inside;
};

class LetterboxTest : public WindowTest, public ::testing::WithParamInterface<LetterboxCase> {};

TEST_P(LetterboxTest, BarsFillWhatTheCanvasDoesNot) {
    const LetterboxCase& c = GetParam();
    open(c.width, c.height);
    frame();
    EXPECT_EQ(pixel(c.bar1.x, c.bar1.y), kLetterbox);
    EXPECT_EQ(pixel(c.bar2.x, c.bar2.y), kLetterbox);
    EXPECT_NE(pixel(c.inside.x, c.inside.y), kLetterbox);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LetterboxTest,
                         ::testing::Values(LetterboxCase{800, 600, {5, 300}, {795, 300}, {400, 300}},
                                           LetterboxCase{540, 1400, {270, 5}, {270, 1395}, {270, 700}}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

struct FillCase {
    int width, height;
    SDL_Point beyond;  // outside the 9:16 canvas
};

class FillScreenTest : public WindowTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillScreenTest, TheStageAndWholeCanvasBackdropsReachTheEdges) {
    const FillCase& c = GetParam();
    open(c.width, c.height, true);
    frame();
    const std::uint32_t stage = pixel(c.beyond.x, c.beyond.y);
    EXPECT_NE(stage, kLetterbox);
    scene.panel->SetActive(true);
    frame();
    EXPECT_NE(pixel(c.beyond.x, c.beyond.y), stage) << "the panel's shade covers the stage there too";
}

INSTANTIATE_TEST_SUITE_P(Shapes, FillScreenTest,
                         ::testing::Values(FillCase{800, 600, {5, 300}}, FillCase{540, 1400, {270, 5}},
                                           FillCase{540, 1400, {270, 1395}}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(DrawTest, ControlsStayInsideTheSafeArea) {
    constexpr int kHeight = 1200, kTop = 600, kBottom = 40;  // only the lower half is safe
    open(540, kHeight, true);
    window->SetSafeArea(kTop, 0, kBottom, 0);
    scene.panel->SetActive(true);
    frame();
    const auto rects = window->RoleRects(engine);
    ASSERT_GT(rects.count(engine::Role::Replay), 0u);
    for (const auto& [role, r] : rects) {
        EXPECT_GE(r.y, kTop) << engine::RoleName(role);
        EXPECT_LE(r.y + r.h, kHeight - kBottom) << engine::RoleName(role);
    }
}

TEST_F(DrawTest, ThePhoneShapeHasNoBars) {
    frame();
    for (const SDL_Point p : {SDL_Point{0, 0}, {539, 0}, {0, 959}, {539, 959}})
        EXPECT_NE(pixel(p.x, p.y), kLetterbox);
}

TEST_F(DrawTest, APulsingButtonGrowsAndShrinksBySixPercent) {
    // The reward button's Animator plays "Pulse" (1 s): largest at 0.25 s, back at 0.5 s.
    engine.step(250000 - 16667);
    const int widest = window->RoleRects(engine).at(engine::Role::Reward).w;
    engine.step(250000);
    const int rest = window->RoleRects(engine).at(engine::Role::Reward).w;
    EXPECT_EQ(rest, 250);
    EXPECT_NEAR(widest, 265, 1);
}

TEST_F(DrawTest, WithReducedMotionNothingPulses) {
    engine.display().reducedMotion = true;
    for (const std::int64_t step : {250000 - 16667, 250000, 250000}) {
        engine.step(step);
        EXPECT_EQ(window->RoleRects(engine).at(engine::Role::Reward).w, 250);
    }
}

TEST_F(DrawTest, TheFocusedControlHasADarkAndALightRing) {
    frame();
    const PixelRect r = window->RoleRects(engine).at(engine::Role::Top);
    const int y = r.y + r.h / 2;
    // At half scale: 4 pixels dark from 7 out, 2 white inside them, then a pixel's gap.
    const std::uint32_t outside = pixel(r.x - 5, y), inside = pixel(r.x - 1, y);
    engine.scene().focusedRole = engine::Role::Top;
    frame();
    EXPECT_EQ(pixel(r.x - 5, y), rgb(palette::kFocusOuter));
    EXPECT_EQ(pixel(r.x - 3, y), rgb(palette::kFocusInner));
    EXPECT_NE(pixel(r.x - 5, y), outside);
    EXPECT_EQ(pixel(r.x - 1, y), inside) << "the ring leaves a gap around the control";
    scene.top->SetActive(false);
    frame();
    EXPECT_NE(pixel(r.x - 5, y), rgb(palette::kFocusOuter)) << "no ring on a hidden control";
}

TEST_F(DrawTest, ANonInteractableButtonIsDimmed) {
    frame();
    const PixelRect r = window->RoleRects(engine).at(engine::Role::Bottom);
    const int x = r.x + 12, y = r.y + r.h / 2;
    EXPECT_EQ(pixel(x, y), rgb(testscene::kAnswer));
    scene.bottom->GetComponent<engine::Button>()->interactable = false;
    frame();
    EXPECT_NE(pixel(x, y), rgb(testscene::kAnswer));
}

TEST_F(DrawTest, ABannerCoversTheBottomStrip) {
    frame();
    const std::uint32_t without = pixel(270, py(20));
    ads.banner = true;
    frame();
    EXPECT_NE(pixel(270, py(20)), without);
    EXPECT_EQ(pixel(270, py(20)), 0xFAF9FDu);
}

TEST_F(DrawTest, AnAdVideoCoversEverything) {
    frame();
    const std::uint32_t chat = pixel(270, py(1000));
    ads.shown = {"Interstitial_Android", 4.2f, false, false};
    frame();
    EXPECT_NE(pixel(270, py(1000)), chat);
    EXPECT_NE(pixel(px(935), py(1815)), 0xFFFFFFu) << "no close control before it may close";
    ads.shown.canClose = true;
    frame();
    EXPECT_EQ(pixel(px(935), py(1815)), 0xFFFFFFu) << "the close control";
}

TEST_F(DrawTest, ScreenshotsArePngsOfTheLastFrame) {
    std::string error;
    const std::string path = assetsDir + "/shot.png";
    std::filesystem::remove(path);
    EXPECT_FALSE(window->SaveScreenshot(path, error));
    EXPECT_FALSE(error.empty());
    frame();
    ASSERT_TRUE(window->SaveScreenshot(path, error)) << error;
    sdl::SurfacePtr shot(IMG_Load(path.c_str()));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    error.clear();
    EXPECT_FALSE(window->SaveScreenshot("/nonexistent-folder/shot.png", error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
}

TEST(WindowOpen, AnEmptySizeIsOneWarningAndNoWindow) {
    engine::Log log;
    log.collect = true;
    EXPECT_EQ(Window::Open({0, 960, true, {}}, log), nullptr);
    const auto lines = log.takeCollected();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
}

}  // namespace

// A frame that would show the pixels on screen is not drawn again; any change a player could
// see is drawn, and so is a window the system asks to draw again.
TEST_F(DrawTest, OnlyAFrameThatLooksDifferentIsDrawn) {
    testscene::AddBubble(scene, Align::Left, "Hello there");
    engine.ForceUpdateCanvases();
    frame();
    window->Draw(engine);  // the shapes' textures have grown to the longest edge asked for
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a label's text", [&] { scene.chat->child(0)->child(0)->GetComponent<engine::RichLabel>()->text = "Hi"; }},
        {"a fill", [&] { scene.meter->setValue(scene.meter->value() > 0.5f ? 0.2f : 0.8f); }},
        {"a toggle", [&] { scene.star->isOn = !scene.star->isOn; }},
        {"a hidden control", [&] { scene.bottom->SetActive(false); }},
        {"a new bubble", [&] {
             testscene::AddBubble(scene, Align::Right, "Hi");
             engine.ForceUpdateCanvases();
         }},
        {"a colour", [&] { scene.top->GetComponent<engine::Image>()->color.a = 128; }},
        {"a shown banner", [&] { ads.banner = true; }},
    };
    for (const auto& [what, change] : changes) {
        EXPECT_FALSE(window->Draw(engine)) << "before " << what;
        change();
        EXPECT_TRUE(window->Draw(engine)) << what;
    }
    EXPECT_FALSE(window->Draw(engine));
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&exposed);
    ASSERT_TRUE(window->PumpEvents(engine));
    EXPECT_TRUE(window->Draw(engine)) << "exposed";
}

// Frames drawn again only where they changed end up with the pixels of one drawn whole.
TEST_F(DrawTest, AFrameDrawnInPartsHasThePixelsOfOneDrawnWhole) {
    drawChangesInParts();
    std::vector<std::uint32_t> parts;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x) parts.push_back(pixel(x, y));
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&exposed);
    frame(0);
    long differing = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x) differing += pixel(x, y) != parts[static_cast<std::size_t>(y) * 540 + x];
    EXPECT_EQ(differing, 0);
}

// What a hidden screen needs can be made before it shows: the walk that prepares passes its
// objects where they will be, but not the chat's bubbles, which come and go, nor does it let
// the shown walk see them.
TEST_F(DrawTest, TheWalkAheadPassesHiddenScreensButNotTheChat) {
    testscene::AddBubble(scene, Align::Left, "Hello there");
    engine.ForceUpdateCanvases();
    struct Names final : sdl::PlacementVisitor {
        std::multiset<std::string> seen;
        std::map<std::string, SDL_FRect> at;
        void visit(const sdl::Placement& p) override {
            seen.insert(p.object->name());
            at[p.object->name()] = p.px;
        }
    };
    sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGB888));
    sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    sdl::TextCache text(renderer.get(), engine.log());
    sdl::CanvasLayout layout(text);
    const sdl::CanvasFit fit = sdl::FitCanvas(540, 960);
    Names ahead, shown;
    layout.walkAll(engine, fit, ahead);
    layout.walk(engine, fit, nullptr, shown);
    EXPECT_EQ(ahead.seen.count("Replay"), 1u);
    EXPECT_EQ(shown.seen.count("Replay"), 0u);
    EXPECT_EQ(ahead.seen.count("Bubble"), 0u);
    EXPECT_EQ(shown.seen.count("Bubble"), 1u);
    scene.panel->SetActive(true);
    Names later;
    layout.walk(engine, fit, nullptr, later);
    const SDL_FRect a = ahead.at["Replay"], b = later.at["Replay"];
    EXPECT_TRUE(a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h);
}
