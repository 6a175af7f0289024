// Every screen at every text size and window size, as drawn: no two controls overlap, every text
// stays inside its box, and the two answers of a pair are drawn at one size.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "backends/sdl/Window.h"
#include "platform/Controls.h"
#include "platform/Engine.h"
#include "support/WinningPath.h"

namespace {

struct Size {
    int w, h;
};

// A phone's portrait window and the two the README draws.
constexpr Size kWindowSizes[] = {{540, 960}, {1080, 1920}, {390, 844}, {360, 800}};

// Commands from a fresh launch to each screen.
struct ScreenPath {
    const char* name;
    std::vector<std::string> commands;
};

std::vector<std::string> winToThe(const char* last) {
    std::vector<std::string> path{"wait 3.1", "level 6", "tap start", "wait 4"};
    for (const std::string& press : WinningPath(6)) {
        path.push_back("tap " + press);
        path.push_back("wait 7.5");
    }
    path.push_back("wait 3");
    if (std::string(last) == "video") path.insert(path.end(), {"tap reward", "wait 2.5"});
    return path;
}

// Level 0 lost as soon as it can be, then `seconds` more.
std::vector<std::string> loseAndWait(double seconds) {
    std::vector<std::string> path{"wait 3.1", "tap start", "wait 2"};
    const std::vector<std::string> presses = ShortestPath(0, StepResult::Kind::Lose);
    for (std::size_t i = 0; i < presses.size(); ++i) {
        path.push_back("tap " + presses[i]);
        path.push_back(i + 1 < presses.size() ? "wait 6" : "wait " + std::to_string(seconds));
    }
    return path;
}

const std::vector<ScreenPath>& screens() {
    static const std::vector<ScreenPath> all = {
        {"splash", {"wait 1"}},
        {"start", {"wait 3.1"}},
        {"settings", {"wait 3.1", "tap settings", "wait 0.5"}},
        {"chat, his opening and the answers", {"wait 3.1", "level 6", "tap start", "wait 4"}},
        {"chat, her words in the compose bar",
         {"wait 3.1", "level 10", "tap start", "wait 3", "tap bottom", "wait 1.2"}},
        {"chat, her bubble and his typing",
         {"wait 3.1", "level 10", "tap start", "wait 3", "tap bottom", "wait 3.5"}},
        {"chat, answers of two lines", {"wait 3.1", "level 9", "tap start", "wait 3"}},
        {"win", winToThe("win")},
        {"rewarded video", winToThe("video")},
        {"ad after a loss", loseAndWait(11)},
        {"lose", loseAndWait(15.5)},
    };
    return all;
}

auto OffscreenWindow(Size size, engine::Log& log) {
    WindowOptions options;
    options.offscreen = true;
    options.width = size.w;
    options.height = size.h;
    return Window::Open(options, log);
}

bool overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Across, to the pixel; up and down, within the line's leading above and below its letters (a
// line is about a third taller than its font's size).
bool inside(const PixelRect& in, const PixelRect& out) {
    const int across = 1, down = std::max(1, in.h / 7);
    return in.x >= out.x - across && in.x + in.w <= out.x + out.w + across && in.y >= out.y - down &&
           in.y + in.h <= out.y + out.h + down;
}

std::string shown(const PixelRect& r) {
    return std::to_string(r.w) + "x" + std::to_string(r.h) + "+" + std::to_string(r.x) + "+" +
           std::to_string(r.y);
}

}  // namespace

TEST(Layout, EveryScreenHoldsAtEveryTextSizeAndWindowSize) {
    for (const Size size : kWindowSizes) {
        for (const int textSize : {0, 1, 2}) {
            for (const ScreenPath& screen : screens()) {
                const std::string where = std::string(screen.name) + " at " + std::to_string(size.w) + "x" +
                                          std::to_string(size.h) + ", text size " + std::to_string(textSize);
                SCOPED_TRACE(where);
                GameHarness game({{"TextSize", textSize}});
                engine::Log log;
                const auto window = OffscreenWindow(size, log);
                ASSERT_TRUE(window);
                for (const std::string& command : screen.commands) game.cmd(command);
                engine::Engine& engine = game.session->engine();
                const std::vector<DrawnText> texts = window->DrawWithoutTexts(engine);
                const std::map<engine::Role, PixelRect> roles = window->RoleRects(engine);

                // The start screen's whole panel is its control: tap anywhere. The rest are
                // buttons side by side.
                std::vector<std::pair<engine::Role, PixelRect>> buttons;
                for (const auto& [role, rect] : roles)
                    if (const engine::GameObject* control = engine.role(role);
                        role != engine::Role::Start && (!control || engine::CanPress(engine, *control)))
                        buttons.emplace_back(role, rect);
                const auto s = game.state();
                for (std::size_t i = 0; i < buttons.size(); ++i)
                    for (std::size_t j = i + 1; j < buttons.size(); ++j)
                        EXPECT_FALSE(overlap(buttons[i].second, buttons[j].second))
                            << engine::RoleName(buttons[i].first) << " " << shown(buttons[i].second)
                            << " overlaps " << engine::RoleName(buttons[j].first) << " "
                            << shown(buttons[j].second);
                // Nor does a control lie over another's text (the start card's "TAP TO START"),
                // on the screens that no panel dims (a panel's lie over what it dims).
                if (s["screen"] == "start" || s["screen"] == "chat") {
                    for (const auto& [role, rect] : buttons)
                        for (const DrawnText& t : texts)
                            EXPECT_TRUE(inside(t.box, rect) || !overlap(t.rect, rect))
                                << engine::RoleName(role) << " " << shown(rect) << " lies over \"" << t.text
                                << "\" " << shown(t.rect);
                }
                for (const DrawnText& t : texts)
                    EXPECT_TRUE(inside(t.rect, t.box)) << "\"" << t.text << "\" " << shown(t.rect)
                                                       << " spills out of its box " << shown(t.box);

                if (s["shown"]["left"].get<bool>() && s["shown"]["right"].get<bool>()) {
                    std::vector<float> answerSizes;
                    for (const DrawnText& t : texts)
                        if (t.text == s["labels"]["left"] || t.text == s["labels"]["right"])
                            answerSizes.push_back(t.size);
                    ASSERT_EQ(answerSizes.size(), 2u);
                    EXPECT_EQ(answerSizes[0], answerSizes[1]) << "the answers of a pair at two sizes";
                }
            }
        }
    }
}

namespace {

// A screen's controls and texts as drawn in one language.
struct Drawn {
    std::map<engine::Role, PixelRect> roles;
    std::vector<engine::Role> focusOrder;
    std::vector<DrawnText> texts;
    PixelRect canvas;
};

Drawn drawnIn(const char* language, const ScreenPath& screen, Size size) {
    GameHarness game;
    engine::Log log;
    const auto window = OffscreenWindow(size, log);
    EXPECT_TRUE(window);
    if (!window) return {};
    game.cmd(std::string("language ") + language);
    for (const std::string& command : screen.commands) game.cmd(command);
    engine::Engine& engine = game.session->engine();
    Drawn out;
    out.texts = window->DrawWithoutTexts(engine);
    out.roles = window->RoleRects(engine);
    out.focusOrder = engine::FocusableRoles(engine);
    const int w = std::min(size.w, size.h * 1080 / 1920);
    out.canvas = {(size.w - w) / 2, 0, w, size.h};
    return out;
}

// Side by side: level with each other, neither over the other.
bool sideBySide(const PixelRect& a, const PixelRect& b) {
    return a.y < b.y + b.h && b.y < a.y + a.h && (a.x + a.w <= b.x || b.x + b.w <= a.x);
}

}  // namespace

// Arabic reads right to left: every control sits where the English one would in a mirror held at the
// column's centre, Tab and the page's accessible buttons go right to left along a row as they go in
// reading order, and a text set against its box's left edge in English is set against the right.
TEST(Layout, ArabicIsTheEnglishLayoutMirroredOnEveryScreen) {
    for (const Size size : {Size{540, 960}, Size{390, 844}}) {
        for (const ScreenPath& screen : screens()) {
            SCOPED_TRACE(std::string(screen.name) + " at " + std::to_string(size.w) + "x" + std::to_string(size.h));
            const Drawn english = drawnIn("en", screen, size), arabic = drawnIn("ar", screen, size);
            ASSERT_EQ(english.roles.size(), arabic.roles.size());
            const int twiceCentre = 2 * english.canvas.x + english.canvas.w;
            for (const auto& [role, en] : english.roles) {
                const auto it = arabic.roles.find(role);
                ASSERT_NE(it, arabic.roles.end()) << engine::RoleName(role);
                const PixelRect& ar = it->second;
                EXPECT_NEAR(ar.x, twiceCentre - en.x - en.w, 1) << engine::RoleName(role) << " " << shown(ar)
                                                                << ", in English " << shown(en);
                EXPECT_NEAR(ar.y, en.y, 1) << engine::RoleName(role);
                EXPECT_NEAR(ar.w, en.w, 1) << engine::RoleName(role);
                EXPECT_NEAR(ar.h, en.h, 1) << engine::RoleName(role);
            }
            EXPECT_EQ(arabic.focusOrder, english.focusOrder);
            for (std::size_t i = 0; i + 1 < arabic.focusOrder.size(); ++i) {
                const engine::Role a = arabic.focusOrder[i], b = arabic.focusOrder[i + 1];
                if (!arabic.roles.contains(a) || !arabic.roles.contains(b)) continue;
                if (const PixelRect &ra = arabic.roles.at(a), &rb = arabic.roles.at(b); sideBySide(ra, rb)) {
                    EXPECT_GT(ra.x, rb.x) << "Tab goes from " << engine::RoleName(a) << " " << shown(ra) << " to "
                                          << engine::RoleName(b) << " " << shown(rb);
                }
            }
            // The same tree drawn: its texts come in the same order.
            ASSERT_EQ(english.texts.size(), arabic.texts.size());
            for (std::size_t i = 0; i < english.texts.size(); ++i) {
                const DrawnText &en = english.texts[i], &ar = arabic.texts[i];
                const bool enLeft = en.rect.x - en.box.x <= 1 && en.box.x + en.box.w - en.rect.x - en.rect.w > 2;
                if (enLeft) {
                    EXPECT_LE(ar.box.x + ar.box.w - ar.rect.x - ar.rect.w, 1)
                        << "\"" << ar.text << "\" " << shown(ar.rect) << " is not set right in " << shown(ar.box)
                        << " (\"" << en.text << "\" is set left)";
                }
            }
        }
    }
}
