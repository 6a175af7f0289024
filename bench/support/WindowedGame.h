// The whole game in a real window, played frame by frame on the virtual clock at 60 frames a
// second as the window's loop plays it (events, a step, a draw), back to back: no pacing, no
// vsync.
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
    // Launched with `level` levels won, the splash showing; no window: window() is null.
    explicit WindowedGame(int level, int width = 540, int height = 960) : store_({{"Level", level}}) {
        SessionConfig config;
        config.store = &store_;
        config.analytics = &analytics_;
        config.adsMode = "nofill";  // no ad covers the game
        session_ = std::make_unique<Session>(config);
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // frames back to back: only their own time counts
        WindowOptions options;
        options.width = width;
        options.height = height;
        window_ = Window::Open(options, engine().log());
    }

    engine::Engine& engine() { return session_->engine(); }
    Window* window() { return window_.get(); }
    bool press(engine::Role role) { return engine::PressRole(engine(), role); }

    // Steps seconds of frames without drawing them, as the headless driver does.
    void advance(double seconds) {
        for (std::uint64_t i = 0, frames = frameCount(seconds); i < frames; ++i) engine().step(nextFrame());
    }

    struct Frame {
        std::int64_t thread, process, wall;  // microseconds of CPU (this thread, all) and of time
        bool presented;                      // a frame that looks like the last one is not
    };
    // Plays seconds of frames, back to back; after each, onFrame gets what it cost.
    template <class OnFrame>
    void play(double seconds, const OnFrame& onFrame) {
        for (std::uint64_t i = 0, frames = frameCount(seconds); i < frames; ++i) {
            const std::int64_t micros = nextFrame();
            const std::int64_t thread = now(CLOCK_THREAD_CPUTIME_ID), process = now(CLOCK_PROCESS_CPUTIME_ID),
                               wall = now(CLOCK_MONOTONIC);
            window_->PumpEvents(engine());
            engine().step(micros);
            const bool presented = window_->Draw(engine());
            onFrame(Frame{now(CLOCK_THREAD_CPUTIME_ID) - thread, now(CLOCK_PROCESS_CPUTIME_ID) - process,
                          now(CLOCK_MONOTONIC) - wall, presented});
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
    static std::int64_t now(clockid_t clock) {
        timespec t{};
        clock_gettime(clock, &t);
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
