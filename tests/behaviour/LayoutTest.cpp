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
    bool fill = false;  // as the page fills a phone's screen
};

// A phone's portrait window and the two the README draws, and a tall phone's screen filled.
constexpr Size kWindowSizes[] = {{540, 960}, {1080, 1920}, {390, 844}, {360, 800}, {390, 844, true}};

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
                                          std::to_string(size.h) + (size.fill ? " filled" : "") +
                                          ", text size " + std::to_string(textSize);
                SCOPED_TRACE(where);
                GameHarness game({{"TextSize", textSize}});
                engine::Log log;
                WindowOptions options;
                options.offscreen = true;
                options.width = size.w;
                options.height = size.h;
                options.fillScreen = size.fill;
                const auto window = Window::Open(options, log);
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
