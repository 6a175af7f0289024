#include "content/compiler/ChatCheck.h"

#include <fstream>
#include <ostream>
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
            faults.fault(0, "a level file's name starts with its two-digit number, like 06-answer-correctly.chat");
        } else {
            const CompiledLevel compiled = CompileLevel(*source, level, faults);
            if (!faults.anyFault()) {
                WarnLevel(compiled, faults, fit);
                const LevelReport report = CheckLevel(compiled.content());
                summary = "level " + std::to_string(level) + ": " + std::to_string(report.rows) +
                          " rows; wins: " + ListEndings(report.wins) + "; losses: " + ListEndings(report.losses) +
                          "\n";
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
