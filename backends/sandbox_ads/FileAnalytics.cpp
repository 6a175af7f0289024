#include "backends/sandbox_ads/FileAnalytics.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

namespace {

std::string utcTimestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[sizeof "2000-01-01T00:00:00Z"];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

FileAnalytics::FileAnalytics(std::filesystem::path dataDir, engine::Log& log)
    : dataDir_(std::move(dataDir)), log_(log) {}

void FileAnalytics::initialize() {
    if (std::exchange(started_, true)) return;
    if (enabledByConf()) appendSessionStart();
}

bool FileAnalytics::enabledByConf() {
    std::ifstream conf(dataDir_ / "analytics.conf");
    bool enabled = true;
    std::string line;
    for (int number = 1; std::getline(conf, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "enabled=0" || line == "enabled=1")
            enabled = line.back() == '1';
        else if (!line.empty() && line.front() != '#')
            log_.Warning("analytics.conf line " + std::to_string(number) + " ignored: " + line);
    }
    return enabled;
}

void FileAnalytics::appendSessionStart() {
    // A missing folder is made here; one that cannot be made shows up as the failed write below.
    std::error_code ignored;
    std::filesystem::create_directories(dataDir_, ignored);
    const std::filesystem::path path = dataDir_ / "analytics.jsonl";
    std::ofstream out(path, std::ios::app);
    out << R"({"event":"session_start","time":")" << utcTimestamp() << "\"}\n";
    out.close();
    if (!out) log_.Warning("Analytics: cannot write " + path.string() + "; this session is not recorded");
}
