// Where the player's window opens, full screen, and the placement kept for the next run.
#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "backends/sdl/Window.h"
#include "backends/sdl/WindowImpl.h"
#include "backends/sdl/WindowManager.h"
#include "platform/Log.h"

namespace {

constexpr double kHeightShare = 0.9;  // of the display's usable height, at most
constexpr int kWidthRatio = 9, kHeightRatio = 16;

// The usable area of the display the rectangle lies on; none when it lies off every display.
std::optional<SDL_Rect> usableAreaUnder(const SDL_Rect& rect) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i)
        if (SDL_Rect bounds, usable; SDL_GetDisplayBounds(i, &bounds) == 0 &&
                                     SDL_HasIntersection(&rect, &bounds) &&
                                     SDL_GetDisplayUsableBounds(i, &usable) == 0)
            return usable;
    return std::nullopt;
}

// The rectangle moved and, if need be, shrunk to lie wholly in the area.
SDL_Rect within(SDL_Rect r, const SDL_Rect& area) {
    r.w = std::min(r.w, area.w);
    r.h = std::min(r.h, area.h);
    r.x = std::clamp(r.x, area.x, area.x + area.w - r.w);
    r.y = std::clamp(r.y, area.y, area.y + area.h - r.h);
    return r;
}

SDL_Rect centred(int w, int h, const SDL_Rect& area) {
    return within({area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h}, area);
}

// The inner size, and where its frame's top left corner stands: a window manager puts the frame
// of a new window where it was asked to put the window, so that is the place to keep.
WindowPlacement placementOf(SDL_Window* window) {
    WindowPlacement p{};
    SDL_GetWindowPosition(window, &p.x, &p.y);
    SDL_GetWindowSize(window, &p.width, &p.height);
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0) {
        p.x -= left;
        p.y -= top;
    }
    return p;
}

SDL_Rect primaryUsableArea(int fallbackW, int fallbackH) {
    SDL_Rect primary{0, 0, fallbackW, fallbackH};
    SDL_GetDisplayUsableBounds(0, &primary);
    return primary;
}

// The requested size, kept to the area's and its own shape.
SDL_Rect shrunkToFit(int w, int h, const SDL_Rect& area) {
    const double scale = std::min({1.0, static_cast<double>(area.w) / w, static_cast<double>(area.h) / h});
    return centred(std::max(1, static_cast<int>(w * scale)), std::max(1, static_cast<int>(h * scale)), area);
}

}  // namespace

std::string Window::Impl::displayProblem([[maybe_unused]] bool started) {
#if !defined(__linux__) || defined(__EMSCRIPTEN__)
    return {};  // the variables below are X11's and Wayland's
#else
    const auto set = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value && *value;
    };
    if (set("SDL_VIDEODRIVER")) return {};
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool standIn = driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy"));
    if (started ? !standIn : set("DISPLAY") || set("WAYLAND_DISPLAY")) return {};
    return "there is no display to show it on (DISPLAY and WAYLAND_DISPLAY name none that opens); "
           "--headless plays without one";
#endif
}

SDL_Rect Window::Impl::firstPlacement(const WindowOptions& options) const {
#ifdef __EMSCRIPTEN__
    return {0, 0, options.width, options.height};  // the page sizes its canvas to the screen itself
#endif
    const SDL_Rect primary = primaryUsableArea(options.width, options.height);
    if (!options.fitDisplay) {
        if (options.width <= primary.w && options.height <= primary.h)
            return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height};
        const SDL_Rect fitted = shrunkToFit(options.width, options.height, primary);
        // A window filling the screen is meant to take its size; nothing asked for more.
        if (options.fillScreen) return fitted;
        log.Warning("the window size " + std::to_string(options.width) + "x" +
                    std::to_string(options.height) + " is larger than the screen's usable " +
                    std::to_string(primary.w) + "x" + std::to_string(primary.h) + ": the window is " +
                    std::to_string(fitted.w) + "x" + std::to_string(fitted.h));
        return fitted;
    }
    if (options.remembered) {
        const WindowPlacement& p = *options.remembered;
        const SDL_Rect rect{p.x, p.y, p.width, p.height};
        if (const auto area = usableAreaUnder(rect)) return within(rect, *area);
        return centred(p.width, p.height, primary);
    }
    // Not capped at a size in pixels, which is small on a dense screen (SDL knows no density
    // on X11 servers that report no physical size).
    const int height = static_cast<int>(primary.h * kHeightShare);
    return centred(height * kWidthRatio / kHeightRatio, height, primary);
}

void Window::Impl::toggleFullscreen() {
    if (!window) return;
    SDL_Window* w = window.get();
    if (fullscreen) {
        // Not every window manager (nor X without one) gives the old size back by itself.
        const Fullscreen was = *std::exchange(fullscreen, std::nullopt);
        if (!was.byHand) SDL_SetWindowFullscreen(w, 0);
        SDL_SetWindowSize(w, was.windowed.width, was.windowed.height);
        SDL_SetWindowPosition(w, was.inner.x, was.inner.y);
        return;
    }
    Fullscreen now{placementOf(w), {}, !sdl::ManagedWindow(w)};
    SDL_GetWindowPosition(w, &now.inner.x, &now.inner.y);
    // With no window manager to ask, the window covers its display itself.
    SDL_Rect display{};
    if (now.byHand && SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w)), &display) == 0) {
        SDL_SetWindowPosition(w, display.x, display.y);
        SDL_SetWindowSize(w, display.w, display.h);
        SDL_RaiseWindow(w);
        fullscreen = now;
    } else if (!now.byHand && SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
        fullscreen = now;
    }
}

void Window::ToggleFullscreen() {
    impl_->toggleFullscreen();
}

std::optional<WindowPlacement> Window::Placement() const {
    if (!impl_->window) return std::nullopt;
    if (impl_->fullscreen) return impl_->fullscreen->windowed;
    return placementOf(impl_->window.get());
}
