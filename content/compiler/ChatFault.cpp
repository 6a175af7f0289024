#include "content/compiler/ChatFault.h"

#include <algorithm>

bool ChatFaults::anyFault() const {
    return std::ranges::any_of(list, [](const ChatFault& f) { return !f.warning; });
}

std::string ChatFaults::Format(const std::string& file) const {
    std::vector<ChatFault> sorted = list;
    std::ranges::stable_sort(sorted, {}, &ChatFault::line);
    std::string out;
    for (const ChatFault& f : sorted)
        out += file + (f.line > 0 ? ":" + std::to_string(f.line) : "") + ": " + (f.warning ? "warning: " : "") +
               f.message + "\n";
    return out;
}
