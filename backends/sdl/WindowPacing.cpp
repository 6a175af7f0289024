// Pacing: frames start a display interval apart, and the time between is spent asleep in the
// event wait, handling input as it arrives. Vsync alone does not pace: SDL's software renderer
// ignores it, and so does GL under Xvfb.
#include <algorithm>

#include "backends/sdl/Window.h"
#include "backends/sdl/WindowImpl.h"

namespace {

constexpr int kFallbackRate = 60;  // Hz, for displays that report none (Xvfb reports 0)

}  // namespace

int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = impl_->window ? SDL_GetWindowDisplayIndex(impl_->window.get()) : -1;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return kFallbackRate;
}

void Window::WaitForNextFrame(engine::Engine& engine) {
    Impl& m = *impl_;
    const Uint64 perSecond = SDL_GetPerformanceFrequency();
    const Uint64 interval = perSecond / static_cast<Uint64>(RefreshRate());
    const Uint64 now = SDL_GetPerformanceCounter();
    // Deadlines stay an interval apart however long each wait overshoots; a frame that ran
    // late starts the count again from now rather than hurrying the next ones.
    m.frameStart = m.frameStart + interval > now ? m.frameStart + interval : now;
    for (Uint64 t = now; t < m.frameStart && !m.closed; t = SDL_GetPerformanceCounter()) {
        const auto ms = static_cast<int>((m.frameStart - t + perSecond / 1000 - 1) * 1000 / perSecond);
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, std::max(ms, 1))) m.handle(event, engine);
    }
}
