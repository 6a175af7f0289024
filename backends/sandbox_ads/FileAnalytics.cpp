#include "backends/sandbox_ads/FileAnalytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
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

// C's files rather than streams: the browser build then links no stream library, some 25 kB
// less for a phone to download before the game shows.
using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File openFile(const std::filesystem::path& path, const char* mode) {
    return File(std::fopen(path.c_str(), mode), &std::fclose);
}

// One line without its end; false at the end of the file.
bool readLine(std::FILE* file, std::string& line) {
    line.clear();
    for (int c; (c = std::fgetc(file)) != EOF;) {
        if (c == '\n') return true;
        line.push_back(static_cast<char>(c));
    }
    return !line.empty();
}

}  // namespace

FileAnalytics::FileAnalytics(std::filesystem::path dataDir, engine::Log& log)
    : dataDir_(std::move(dataDir)), log_(log) {}

void FileAnalytics::initialize() {
    if (std::exchange(started_, true)) return;
    if (enabledByConf()) appendSessionStart();
}

bool FileAnalytics::enabledByConf() {
    const File conf = openFile(dataDir_ / "analytics.conf", "r");
    bool enabled = true;
    std::string line;
    for (int number = 1; conf && readLine(conf.get(), line); ++number) {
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
    File out = openFile(path, "a");
    const bool written = out && std::fprintf(out.get(), "{\"event\":\"session_start\",\"time\":\"%s\"}\n",
                                             utcTimestamp().c_str()) > 0;
    if (!written || std::fclose(out.release()) != 0)
        log_.Warning("Analytics: cannot write " + path.string() + "; this session is not recorded");
}
