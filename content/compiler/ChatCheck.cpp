#include "content/compiler/ChatCheck.h"

#include <fstream>
#include <ostream>
#include <set>
#include <sstream>

#include "content/ContentCheck.h"

std::optional<std::string> ReadChatFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsUnplayedFile(std::string_view path) {
    return path.substr(path.find_last_of('/') + 1) == "unplayed.chat";
}

std::string LevelFilesFault(std::span<const std::string> files) {
    // The rotation's length is fixed: a player's level is the stored counter mod this number.
    constexpr int kRotation = 18;
    std::string out;
    std::set<int> numbers;
    for (const std::string& file : files) {
        const int level = LevelOfFileName(file);
        if (level < 0)
            out += file +
                   ": a level file's name starts with its two-digit number, like 06-answer-correctly.chat\n";
        else if (!numbers.insert(level).second)
            out += file + ": a second level file numbered " + std::to_string(level) + "\n";
    }
    if (!out.empty()) return out;
    const int count = static_cast<int>(files.size());
    if (count != kRotation)
        return "content/levels: " + std::to_string(count) + " level files; the game plays exactly " +
               std::to_string(kRotation) + " in rotation (a player's level is the stored counter mod " +
               std::to_string(kRotation) +
               ", so another count moves every player to another level: see docs/writing-levels.md)\n";
    for (int i = 0; i < count; ++i)
        if (!numbers.contains(i))
            return "content/levels: no level file numbered " + std::string(i < 10 ? "0" : "") +
                   std::to_string(i) + "; the levels are numbered 00 to " + std::to_string(count - 1) + "\n";
    return {};
}

int CheckChatFiles(std::span<const std::string> paths, std::ostream& out, const TextFit& fit) {
    int faulty = 0, warnings = 0;
    std::size_t rows = 0;
    for (const std::string& path : paths) {
        ChatFaults faults;
        std::string summary;
        const std::optional<std::string> source = ReadChatFile(path);
        const int level = LevelOfFileName(path);
        if (!source) {
            faults.fault(0, "cannot be read");
        } else if (IsUnplayedFile(path)) {
            const CompiledUnplayed unplayed = CompileUnplayed(*source, faults);
            if (!faults.anyFault()) WarnUnplayed(unplayed, faults, fit);
            summary = std::to_string(unplayed.entries.size()) + " entries without a conversation\n";
        } else if (level < 0) {
            faults.fault(
                0, "a level file's name starts with its two-digit number, like 06-answer-correctly.chat");
        } else {
            const CompiledLevel compiled = CompileLevel(*source, level, faults);
            if (!faults.anyFault()) {
                WarnLevel(compiled, faults, fit);
                const LevelReport report = CheckLevel(compiled.content());
                summary = "level " + std::to_string(level) + ": " + std::to_string(report.rows) +
                          " rows; wins: " + ListEndings(report.wins) +
                          "; losses: " + ListEndings(report.losses) + "\n";
                rows += report.rows;
            }
        }
        out << faults.Format(path) << summary;
        faulty += faults.anyFault() ? 1 : 0;
        for (const ChatFault& f : faults.list) warnings += f.warning ? 1 : 0;
    }
    out << paths.size() << (paths.size() == 1 ? " file, " : " files, ") << rows << " rows, " << faulty
        << (faulty == 1 ? " file with faults, " : " files with faults, ") << warnings
        << (warnings == 1 ? " warning\n" : " warnings\n");
    return faulty > 0 ? 1 : 0;
}
