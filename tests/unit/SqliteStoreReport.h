// What a store opened in another process saw, passed back as text: its warnings and all() values.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Log.h"

struct StoreReport {
    std::vector<std::string> warnings;
    std::map<std::string, int> values;
};

// Keeps the text of warnings and drops lines of other levels, in the order they were logged.
inline std::vector<std::string> WarningsOf(const std::vector<engine::LogLine>& lines) {
    std::vector<std::string> warnings;
    for (const engine::LogLine& line : lines)
        if (line.level == engine::LogLevel::Warning) warnings.push_back(line.text);
    return warnings;
}

// Writes one record per line with tabs between the fields, such as "value", "Coins" and "450". A
// line break inside a warning or key would split its record, so neither may hold one.
inline std::string FormatStoreReport(const std::vector<engine::LogLine>& lines,
                                     const std::map<std::string, int>& values) {
    std::string text;
    for (const std::string& warning : WarningsOf(lines)) text += "warning\t" + warning + "\n";
    for (const auto& [key, value] : values) text += "value\t" + key + "\t" + std::to_string(value) + "\n";
    return text;
}

// Reads back what FormatStoreReport wrote and skips lines of another kind. A value that is not a
// number makes std::stoi throw.
inline StoreReport ParseStoreReport(const std::string& text) {
    StoreReport report;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto tab = line.find('\t');
        const std::string kind = line.substr(0, tab), rest = line.substr(tab + 1);
        if (kind == "warning") report.warnings.push_back(rest);
        if (kind == "value") {
            // Splitting at the last tab lets a key contain tabs itself, as the number after it has
            // none.
            const auto valueTab = rest.rfind('\t');
            report.values[rest.substr(0, valueTab)] = std::stoi(rest.substr(valueTab + 1));
        }
    }
    return report;
}
