// Where the player's window opens, full screen, and the placement kept for the next run.
#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "backends/sdl/Window.h"
#include "backends/sdl/WindowImpl.h"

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

WindowPlacement placementOf(SDL_Window* window) {
    WindowPlacement p{};
    SDL_GetWindowPosition(window, &p.x, &p.y);
    SDL_GetWindowSize(window, &p.width, &p.height);
    return p;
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
    if (!options.fitDisplay)
        return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height};
    SDL_Rect primary{0, 0, options.width, options.height};
    SDL_GetDisplayUsableBounds(0, &primary);
    if (options.remembered) {
        const WindowPlacement& p = *options.remembered;
        const SDL_Rect rect{p.x, p.y, p.width, p.height};
        if (const auto area = usableAreaUnder(rect)) return within(rect, *area);
        return centred(p.width, p.height, primary);
    }
    const int height = std::min(options.height, static_cast<int>(primary.h * kHeightShare));
    return centred(height * kWidthRatio / kHeightRatio, height, primary);
}

void Window::Impl::toggleFullscreen() {
    if (!window) return;
    if (beforeFullscreen) {
        // Not every window manager (nor X without one) gives the old size back by itself.
        const WindowPlacement p = *std::exchange(beforeFullscreen, std::nullopt);
        SDL_SetWindowFullscreen(window.get(), 0);
        SDL_SetWindowSize(window.get(), p.width, p.height);
        SDL_SetWindowPosition(window.get(), p.x, p.y);
        return;
    }
    const WindowPlacement windowed = placementOf(window.get());
    if (SDL_SetWindowFullscreen(window.get(), SDL_WINDOW_FULLSCREEN_DESKTOP) == 0)
        beforeFullscreen = windowed;
}

void Window::ToggleFullscreen() {
    impl_->toggleFullscreen();
}

std::optional<WindowPlacement> Window::Placement() const {
    if (!impl_->window) return std::nullopt;
    if (impl_->beforeFullscreen) return impl_->beforeFullscreen;
    return placementOf(impl_->window.get());
}
