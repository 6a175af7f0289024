// The whole game in a real window, played frame by frame on the virtual clock at 60 frames a
// second as the window's loop plays it: events, a step, a draw. SDL picks the renderer
// (SDL_RENDER_DRIVER=software for its software renderer).
#pragma once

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
        window_ = Window::Open({}, engine().log());
        if (!window_) return;
        play(3.1, [](std::int64_t) {});
        session_->command("level " + std::to_string(level));
    }

    engine::Engine& engine() { return session_->engine(); }
    Window* window() { return window_.get(); }
    bool press(const std::string& role) { return engine::PressRole(engine(), role); }

    // Plays seconds of frames; after each, onFrame gets the CPU time this thread spent on it.
    template <class OnFrame>
    void play(double seconds, const OnFrame& onFrame) {
        const auto frames = static_cast<std::uint64_t>(seconds * kFps + 0.5);
        for (std::uint64_t i = 0; i < frames; ++i) {
            const std::int64_t micros = frameEnd(frame_ + 1) - frameEnd(frame_);
            ++frame_;
            const std::int64_t start = threadMicros();
            window_->PumpEvents(engine());
            engine().step(micros);
            window_->Draw(engine());
            onFrame(threadMicros() - start);
        }
    }

private:
    static constexpr std::uint64_t kFps = 60;
    static std::int64_t frameEnd(std::uint64_t frame) {
        return static_cast<std::int64_t>(frame * 1000000 / kFps);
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
