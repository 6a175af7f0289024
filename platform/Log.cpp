/*
 * Hands each line on to another log when one is set, and otherwise to standard error and the
 * journal, each behind its own flag.
 */
#include "platform/Log.h"

#include <cstdio>

namespace engine {

void Log::write(LogLevel level, const std::string& text) {
    if (forwardTo) {
        level == LogLevel::Info ? forwardTo->Info(text) : forwardTo->Warning(text);
        return;
    }
    if (echoToStderr)
        std::fprintf(stderr, "%s: %s\n", level == LogLevel::Info ? "info" : "warning", text.c_str());
    if (collect) collected_.push({level, text});
}

std::vector<LogLine> Log::takeCollected() {
    // take() needs somewhere to add its count; this overload ignores it.
    std::size_t dropped = 0;
    return collected_.take(dropped);
}

}  // namespace engine
