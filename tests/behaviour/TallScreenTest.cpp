// A phone taller than 9:16 on the page: the canvas grows to the screen's height, the header keeps
// to the top edge, what lies below the chat to the bottom, and the chat takes the height between.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "GameHarness.h"
#include "backends/sdl/CanvasLayout.h"
#include "platform/Engine.h"

namespace {

// Each named object's box, resolved down from a canvas of the given height.
std::map<std::string, sdl::Box> boxes(engine::GameObject& root, float height) {
    std::map<std::string, sdl::Box> out;
    const auto visit = [&out](engine::GameObject& o, const sdl::Box& parent, const auto& self) -> void {
        const auto* rect = o.GetComponent<engine::RectTransform>();
        const sdl::Box box = rect ? sdl::Resolve(*rect, parent) : parent;
        out.emplace(o.name(), box);
        for (std::size_t i = 0; i < o.childCount(); ++i) self(*o.child(i), box, self);
    };
    visit(root, {0, 0, engine::kCanvasWidth, height}, visit);
    return out;
}

bool overlap(const sdl::Box& a, const sdl::Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

std::string shown(const sdl::Box& b) {
    return std::to_string(b.x0) + "," + std::to_string(b.y0) + ".." + std::to_string(b.x1) + "," +
           std::to_string(b.y1);
}

}  // namespace

TEST(TallScreen, OnlyAFilledScreenTallerThanTheCanvasMakesItTaller) {
    struct Case {
        int w, h;
        sdl::Insets safe;
        bool fill;
        float height;  // of the canvas
        SDL_Rect area;
    };
    const Case cases[] = {
        {1170, 2532, {}, true, 2532 / (1170 / 1080.0f), {0, 0, 1170, 2532}},  // 390 x 844 at DPR 3
        {1170, 2532, {141, 0, 102, 0}, true, 2289 / (1170 / 1080.0f), {0, 141, 1170, 2289}},  // notch, home bar
        {1170, 2532, {}, false, 1920, {0, 226, 1170, 2080}},  // the desktop's bars stay
        {1080, 1920, {}, true, 1920, {0, 0, 1080, 1920}},
        {1280, 1024, {}, true, 1920, {352, 0, 576, 1024}},  // wider: fitted to the height as before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.fill ? " filled" : ""));
        const sdl::CanvasFit fit = sdl::FitCanvas(c.w, c.h, c.safe, c.fill);
        EXPECT_NEAR(fit.height, c.height, 0.01f);
        EXPECT_TRUE(SDL_RectEquals(&fit.area, &c.area))
            << fit.area.x << "," << fit.area.y << " " << fit.area.w << "x" << fit.area.h;
        // The 1080 x 1920 part in its middle, for what is drawn to that size.
        const sdl::CanvasFit middle = sdl::Centred(fit);
        EXPECT_EQ(middle.height, engine::kCanvasHeight);
        EXPECT_NEAR(middle.area.h, engine::kCanvasHeight * fit.scale, 1);
        EXPECT_NEAR(middle.area.y - fit.area.y, (fit.area.h - middle.area.h) / 2, 1);
    }
}

// 390 x 844 CSS pixels: 1080 x 2338 units. At 1920 the boxes are the desktop's; the top group
// moves up by the extra height, the bottom group stays, the chat card grows by exactly that much,
// and the play screen's parts still keep clear of each other and of the banner's strip.
TEST(TallScreen, ThePlayScreenUsesTheWholeHeight) {
    GameHarness game;
    for (const char* command : {"wait 3.1", "level 6", "tap start", "wait 4"}) game.cmd(command);
    engine::GameObject& root = game.session->engine().sceneRoot();
    const float tall = 2338, extra = tall - engine::kCanvasHeight;
    const auto at1920 = boxes(root, engine::kCanvasHeight), atTall = boxes(root, tall);

    EXPECT_FLOAT_EQ(at1920.at("Header").y1, 1890);
    EXPECT_FLOAT_EQ(atTall.at("Header").y1, tall - 30);
    for (const char* top : {"Header", "Balance", "BoyTitleBlock", "HintChip", "VoicelessNotice"}) {
        EXPECT_FLOAT_EQ(atTall.at(top).y0, at1920.at(top).y0 + extra) << top;
        EXPECT_FLOAT_EQ(atTall.at(top).h(), at1920.at(top).h()) << top;
    }
    for (const char* bottom : {"LeftAnswer", "RightAnswer", "ComposeBar", "LostMarkTop"}) {
        EXPECT_FLOAT_EQ(atTall.at(bottom).y0, at1920.at(bottom).y0) << bottom;
        EXPECT_FLOAT_EQ(atTall.at(bottom).y1, at1920.at(bottom).y1) << bottom;
    }
    EXPECT_FLOAT_EQ(atTall.at("ChatCard").y0, at1920.at("ChatCard").y0);
    EXPECT_FLOAT_EQ(atTall.at("ChatCard").h(), at1920.at("ChatCard").h() + extra);
    EXPECT_FLOAT_EQ(atTall.at("ChatScroll").h(), at1920.at("ChatScroll").h() + extra);
    // The cards over the play screen stay in its middle.
    for (const char* middle : {"WinMenu", "LoseMenu", "Logo"})
        EXPECT_FLOAT_EQ(atTall.at(middle).y0, at1920.at(middle).y0 + extra / 2) << middle;

    const sdl::Box banner{0, 0, engine::kCanvasWidth, 150};
    const char* parts[] = {"Header", "BoyTitleBlock", "ChatCard", "LeftAnswer", "RightAnswer"};
    for (const auto& boxesAt : {at1920, atTall})
        for (std::size_t i = 0; i < std::size(parts); ++i) {
            const sdl::Box& a = boxesAt.at(parts[i]);
            EXPECT_FALSE(overlap(a, banner)) << parts[i] << " " << shown(a) << " lies over the banner";
            for (std::size_t j = i + 1; j < std::size(parts); ++j)
                EXPECT_FALSE(overlap(a, boxesAt.at(parts[j])))
                    << parts[i] << " " << shown(a) << " overlaps " << parts[j] << " " << shown(boxesAt.at(parts[j]));
        }
}
