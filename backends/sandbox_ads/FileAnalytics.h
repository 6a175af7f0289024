// The analytics sink: records the start of each run of the app as one JSON line in a local
// file, so sessions can be counted without a network. "enabled=0" in <dataDir>/analytics.conf
// switches it off.
#pragma once

#include <filesystem>

#include "platform/Log.h"
#include "platform/Services.h"

class FileAnalytics final : public engine::Analytics {
public:
    FileAnalytics(std::filesystem::path dataDir, engine::Log& log);

    // Called at every scene load; only the first call of a run records a session.
    void initialize() override;

private:
    bool enabledByConf();
    void appendSessionStart();

    std::filesystem::path dataDir_;
    engine::Log& log_;
    bool started_ = false;
};
