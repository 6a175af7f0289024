// Every text against what it is drawn on: 4.5 : 1, or 3 : 1 for bold text of 24 canvas units
// and more (WCAG 2 contrast ratio). Checked from the palette's pairs and from the drawn pixels
// of the README's screens, in every sky and behind the dimmed panel.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <optional>
#include <sstream>

#include "GameHarness.h"
#include "backends/sdl/Window.h"
#include "platform/Palette.h"

namespace {

using engine::Color;

// Turns one 0 to 255 sRGB value into linear light from 0 to 1. The curve is far from straight:
// 128, half of the range, gives about 0.22. Averaging the raw values instead would misjudge mid
// tones.
double channel(double c) {
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(double r, double g, double b) {
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}
// The lighter luminance goes on top whatever the order of the arguments, so text and background
// can be swapped. The result runs from 1 for equal colours to 21 for black and white: 1.05 / 0.05.
double ratio(double la, double lb) {
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
double ratio(Color a, Color b) {
    return ratio(luminance(a.r, a.g, a.b), luminance(b.r, b.g, b.b));
}
// Blends `top` by its alpha onto `under`, whose own alpha is ignored, so `under` has to be opaque
// already. Black at alpha 128 over white gives (0 * 128 + 255 * 127) / 255 = 127. The result is
// opaque, so calls can be nested from the bottom layer upwards.
Color over(Color top, Color under) {
    const auto mix = [&](unsigned char t, unsigned char u) {
        return static_cast<unsigned char>(std::lround((t * top.a + u * (255 - top.a)) / 255.0));
    };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 255};
}
// Both conditions are needed for the lower floor: bold text of 23 units and regular text of 40
// both have to reach 4.5.
double floorFor(float size, bool bold) {
    return size >= 24 && bold ? 3.0 : 4.5;
}

struct Pair {
    const char* what;
    Color text, background;
    double floor;
};

TEST(Contrast, EveryPaletteTextPairReachesItsFloor) {
    using namespace palette;
    // The floors are written by hand for the size and weight of each text, since a palette colour
    // knows neither. Behind the dim, text and background are both blended, because the dim lies
    // over the two of them; the status has the glass blended first, then the dim.
    const Pair pairs[] = {
        {"start and replay buttons", kWhite, kPink, 3.0},
        {"reward button", kWhite, kOrange, 3.0},
        {"continue button, level number", kWhite, kViolet, 3.0},
        {"her bubble", kWhite, kViolet, 4.5},
        {"his bubble", kInk, kBoyBubble, 4.5},
        {"answers, start level", kViolet, kWhite, 3.0},
        {"card titles", kInk, over(kCard, kWhite), 4.5},
        {"hints, ad placement, seen", kMuted, over(kCard, kWhite), 4.5},
        {"coins a video added", kWhite, kSuccess, 3.0},
        {"splash", kWhite, kSplash, 4.5},
        {"ad tag", kInk, kTagYellow, 4.5},
        {"header status on glass over white", kOnline, over(kGlass, kWhite), 4.5},
        {"header level on glass over white", over(kHeaderLevel, over(kGlass, kWhite)), over(kGlass, kWhite),
         3.0},
        {"her bubble behind the dim", over(kDim, kWhite), over(kDim, kViolet), 4.5},
        {"his bubble behind the dim", over(kDim, kInk), over(kDim, kBoyBubble), 4.5},
        {"status behind the dim", over(kDim, kOnline), over(kDim, over(kGlass, kWhite)), 4.5},
        {"offline status behind the dim", over(kDim, kOffline), over(kDim, over(kGlass, kWhite)), 4.5},
    };
    for (const Pair& p : pairs) EXPECT_GE(ratio(p.text, p.background), p.floor) << p.what;
}

// Owns its surface and frees it, so it is passed by reference: a copy would free the same surface
// a second time. The surface stays null when the file cannot be loaded, and callers check that
// before they read pixels.
struct Image {
    SDL_Surface* surface = nullptr;
    explicit Image(const std::string& png) {
        if (SDL_Surface* loaded = IMG_Load(png.c_str())) {
            // The conversion fixes the layout at four bytes per pixel in the order red, green,
            // blue, alpha, whatever the PNG held; at() and the code that reads its bytes depend on
            // it.
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Image() {
        if (surface) SDL_FreeSurface(surface);
    }
    const Uint8* at(int x, int y) const {
        // Rows are stepped by pitch because SDL may pad them beyond width * 4. There is no bounds
        // check, so callers clip first.
        return static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    }
};

// The contrast of a text as seen: over the pixels its glyphs change, the ratio of each pixel
// with the text to the same pixel without it, at the 85th percentile (the inside of strokes,
// not their anti-aliased edges).
std::optional<double> seenRatio(const Image& with, const Image& without, const DrawnText& t) {
    std::vector<double> ratios;
    // A text can reach past the edge of the screen, so its rectangle is clipped to the image here
    // and to 0 in the loops. Only the size of `with` is used, which requires both images to be
    // equally large.
    const int x1 = std::min(t.rect.x + t.rect.w, with.surface->w),
              y1 = std::min(t.rect.y + t.rect.h, with.surface->h);
    for (int y = std::max(0, t.rect.y); y < y1; ++y)
        for (int x = std::max(0, t.rect.x); x < x1; ++x) {
            const Uint8* a = with.at(x, y);
            const Uint8* b = without.at(x, y);
            const int diff = std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
            // Pixels that differ by 24 or less in their strongest channel are left out as
            // background or faint edges.
            if (diff > 24) ratios.push_back(ratio(luminance(a[0], a[1], a[2]), luminance(b[0], b[1], b[2])));
        }
    // With fewer than 20 changed pixels there is too little to judge, as when something covers the
    // text, and it goes unmeasured rather than failed.
    if (ratios.size() < 20) return std::nullopt;
    std::sort(ratios.begin(), ratios.end());
    // With 20 ratios this picks index 17, and the index stays below the size for larger counts
    // too.
    return ratios[ratios.size() * 85 / 100];
}

// Emoji carry their own colours; a text of letters is what is measured.
bool measurable(const std::string& text) {
    const bool letters = std::any_of(text.begin(), text.end(),
                                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    // A byte of the form 11110xxx begins a four-byte UTF-8 character, the range that holds most
    // emoji. Accented letters and "…" take two or three bytes and do not exclude a text.
    const bool emoji = std::any_of(text.begin(), text.end(),
                                   [](char c) { return (static_cast<unsigned char>(c) & 0xF8) == 0xF0; });
    return letters && !emoji;
}

class Screens {
public:
    Screens()
        : dir_(std::filesystem::temp_directory_path() /
               ("two-replies-contrast-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(dir_);
        WindowOptions options;
        options.offscreen = true;
        options.width = 1080;
        options.height = 1920;
        window_ = Window::Open(options, log_);
    }
    ~Screens() { std::filesystem::remove_all(dir_); }

    // Plays the lines; each "shot NAME" measures the frame there instead.
    void play(GameHarness& game, std::istream& script) {
        // The lines run in order in one game, so each shot sees the state left by the lines before
        // it. "shot chat" is measured under the name "chat", the text after the first five
        // characters.
        for (std::string line; std::getline(script, line);) {
            if (line.rfind("shot ", 0) == 0)
                measure(game, line.substr(5));
            else
                game.cmd(line);
        }
    }
    const std::vector<std::string>& failures() const { return failures_; }
    int measured() const { return measured_; }

private:
    // Saves the same moment twice, with and without texts, so the difference is the glyphs alone;
    // no game time may pass between the two. A failed assertion leaves only this method, and the
    // tests stop because they wrap play() in ASSERT_NO_FATAL_FAILURE.
    void measure(GameHarness& game, const std::string& name) {
        engine::Engine& e = game.session->engine();
        std::string error;
        window_->Draw(e);
        ASSERT_TRUE(window_->SaveScreenshot((dir_ / "with.png").string(), error)) << error;
        const std::vector<DrawnText> texts = window_->DrawWithoutTexts(e);
        ASSERT_TRUE(window_->SaveScreenshot((dir_ / "without.png").string(), error)) << error;
        const Image with((dir_ / "with.png").string()), without((dir_ / "without.png").string());
        ASSERT_TRUE(with.surface && without.surface);
        for (const DrawnText& t : texts) {
            if (!measurable(t.text)) continue;
            const auto seen = seenRatio(with, without, t);
            if (!seen) continue;
            ++measured_;
            if (*seen < floorFor(t.size, t.bold)) {
                std::ostringstream out;
                out << name << ": \"" << t.text << "\" " << std::fixed << std::setprecision(2) << *seen
                    << " : 1, below " << floorFor(t.size, t.bold);
                failures_.push_back(out.str());
            }
        }
    }

    engine::Log log_;
    std::filesystem::path dir_;
    std::unique_ptr<Window> window_;
    std::vector<std::string> failures_;
    int measured_ = 0;
};

std::string join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "  " + l + "\n";
    return out;
}

// At each text size: normal, large and larger.
TEST(Contrast, EveryTextOfTheReadmeScreensReachesItsFloor) {
    for (const int size : {0, 1, 2}) {
        // Opened anew for each size, because play() reads the stream to its end.
        std::ifstream script(TWO_REPLIES_SCREENS);
        ASSERT_TRUE(script) << TWO_REPLIES_SCREENS;
        GameHarness game({{"TextSize", size}});
        Screens screens;
        ASSERT_NO_FATAL_FAILURE(screens.play(game, script));
        // A minimum count, since an empty list of failures would also result if nothing had been
        // measured.
        EXPECT_GT(screens.measured(), 30);
        EXPECT_TRUE(screens.failures().empty()) << "text size " << size << "\n" << join(screens.failures());
    }
}

// The other two skies, and a loss behind its dimmed panel in each.
TEST(Contrast, EveryTextInEverySkyReachesItsFloor) {
    for (const int level : {1, 2}) {
        GameHarness game;
        Screens screens;
        // The waits choose the moments: 3.1 s passes the splash, and 2.6 s after the answer her
        // bubble, due at 2.5 s, has just appeared. The last 16 s leave time for the ending and its
        // panel.
        std::istringstream script(
            "wait 3.1\nlevel " + std::to_string(level) +
            "\nshot start\ntap start\nwait 4\nshot chat\ntap bottom\nwait 2.6\nshot sent\n"
            "tap top\ntap bottom\nwait 16\nshot end\n");
        ASSERT_NO_FATAL_FAILURE(screens.play(game, script));
        EXPECT_GT(screens.measured(), 10) << "level " << level;
        EXPECT_TRUE(screens.failures().empty()) << "level " << level << "\n" << join(screens.failures());
    }
}

}  // namespace
