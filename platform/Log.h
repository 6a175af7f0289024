// The engine's log: information and warning lines.
#pragma once

#include <string>
#include <vector>

#include "platform/Journal.h"

namespace engine {

enum class LogLevel { Info, Warning };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    void Info(const std::string& text) { write(LogLevel::Info, text); }
    void Warning(const std::string& text) { write(LogLevel::Warning, text); }

    // The window build echoes to standard error; the driver collects lines for its snapshot.
    bool echoToStderr = false;
    bool collect = false;
    // Lines written here go on to another log from now on (a service opened before the engine).
    Log* forwardTo = nullptr;
    std::vector<LogLine> takeCollected();
    std::vector<LogLine> takeCollected(std::size_t& dropped) { return collected_.take(dropped); }

private:
    void write(LogLevel level, const std::string& text);
    Journal<LogLine> collected_;
};

}  // namespace engine
