// A game on the virtual clock with an in-memory store, driven by the driver's commands.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/Session.h"

struct CountingAnalytics : engine::Analytics {
    int starts = 0;
    void initialize() override { ++starts; }
};

class GameHarness {
public:
    explicit GameHarness(std::map<std::string, int> stored = {}, std::string ads = "fill",
                         engine::RuntimePlatform platform = engine::RuntimePlatform::Other,
                         engine::AudioOutput* audio = nullptr, engine::SpeechOutput* speech = nullptr)
        : store(std::move(stored)) {
        SessionConfig config;
        config.store = &store;
        config.analytics = &analytics;
        config.adsMode = std::move(ads);
        config.platform = platform;
        config.audio = audio;
        config.speech = speech;
        config.journal = true;
        session = std::make_unique<Session>(config);
    }

    // The splash shows once a run; a reload after it comes up on the start screen.
    void pastSplash() { wait(3.1); }
    nlohmann::json cmd(const std::string& line) { return session->command(line); }
    nlohmann::json state() { return cmd("state"); }
    nlohmann::json wait(double seconds) { return cmd("wait " + std::to_string(seconds)); }
    bool tap(const std::string& role) { return !cmd("tap " + role).contains("ignored"); }
    // From a fresh launch to the first two answers of the level held by the counter.
    void startLevel(int counter) {
        pastSplash();
        cmd("level " + std::to_string(counter));
        ASSERT_TRUE(tap("start"));
        wait(2.0);
    }

    engine::MemorySettingsStore store;
    CountingAnalytics analytics;
    std::unique_ptr<Session> session;
};
