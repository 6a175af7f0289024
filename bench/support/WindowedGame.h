// The whole game in a real window, played frame by frame on the virtual clock at 60 frames a
// second as the window's loop plays it (events, a step, a draw), without waiting for vsync.
// SDL picks the renderer (SDL_RENDER_DRIVER=software for its software renderer).
#pragma once

#include <SDL.h>
#include <time.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/Session.h"
#include "backends/sdl/Window.h"
#include "platform/Controls.h"

class WindowedGame {
public:
    // Past the splash, on the start screen of level index `level`; no window: window() is null.
    explicit WindowedGame(int level) {
        SessionConfig config;
        config.store = &store_;
        config.analytics = &analytics_;
        config.adsMode = "nofill";  // no ad covers the game
        session_ = std::make_unique<Session>(config);
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // frames back to back: only their own time counts
        window_ = Window::Open({}, engine().log());
        if (!window_) return;
        advance(3.1);
        session_->command("level " + std::to_string(level));
    }

    engine::Engine& engine() { return session_->engine(); }
    Window* window() { return window_.get(); }
    bool press(const std::string& role) { return engine::PressRole(engine(), role); }

    // Steps seconds of frames without drawing them, as the headless driver does.
    void advance(double seconds) {
        for (std::uint64_t i = 0, frames = frameCount(seconds); i < frames; ++i) engine().step(nextFrame());
    }

    // Plays seconds of frames; after each, onFrame gets the CPU time this thread spent on it
    // and whether it was presented (a frame that looks like the last one is not).
    template <class OnFrame>
    void play(double seconds, const OnFrame& onFrame) {
        for (std::uint64_t i = 0, frames = frameCount(seconds); i < frames; ++i) {
            const std::int64_t micros = nextFrame();
            const std::int64_t start = threadMicros();
            window_->PumpEvents(engine());
            engine().step(micros);
            const bool presented = window_->Draw(engine());
            onFrame(threadMicros() - start, presented);
        }
    }

private:
    static constexpr std::uint64_t kFps = 60;
    static std::uint64_t frameCount(double seconds) {
        return static_cast<std::uint64_t>(seconds * kFps + 0.5);
    }
    // Boundaries from the frame count, so 150 frames are exactly 2.5 s.
    std::int64_t nextFrame() {
        ++frame_;
        return static_cast<std::int64_t>(frame_ * 1000000 / kFps - (frame_ - 1) * 1000000 / kFps);
    }
    static std::int64_t threadMicros() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<std::int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
    }

    struct NoAnalytics final : engine::Analytics {
        void initialize() override {}
    };
    engine::MemorySettingsStore store_;
    NoAnalytics analytics_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<Window> window_;
    std::uint64_t frame_ = 0;
};
