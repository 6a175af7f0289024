// chatc: the build's compiler from the writer's .chat files to the game's constant tables.
//   chatc level [--strict] [--avatars DIR] FILE OUT.cpp   one level; its number comes from the file name
//   chatc unplayed [--strict] FILE OUT.cpp       the catalogue entries the rotation never selects
//   chatc index OUTDIR UNPLAYED LEVEL_FILE...   Levels.cpp and LevelCount.h, from the list of files
//   chatc pot OUT.pot UNPLAYED LEVEL_FILE...     the translators' template of the level files' texts
//   chatc translations OUT.cpp PO_FILE...        the .po files as the game's texts, read and checked
//   chatc po-data OUT.po PO_FILE                 a .po file cut to what the game reads, for a page to fetch
// Any fault stops the build with "file:line: message"; --strict makes every warning one. Editing one level
// recompiles one table.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

#include "content/compiler/ChatCheck.h"
#include "content/compiler/ChatEmit.h"
#include "content/compiler/ChatMessages.h"
#include "content/Translation.h"

namespace {

// How the generated file names its source, the same on every machine.
std::string InLevels(const std::string& file) {
    return "content/levels/" + file.substr(file.find_last_of('/') + 1);
}

int Usage() {
    std::fputs(
        "usage: chatc level [--strict] [--avatars DIR] FILE OUT.cpp | chatc unplayed [--strict] FILE OUT.cpp | "
        "chatc index OUTDIR UNPLAYED FILE... | chatc pot OUT.pot UNPLAYED FILE... | chatc translations OUT.cpp "
        "PO... | chatc po-data OUT.po PO\n",
        stderr);
    return 2;
}

int Report(const ChatFaults& faults, const std::string& file) {
    std::cerr << faults.Format(file);
    return faults.anyFault() ? 1 : 0;
}

// The index's outputs are rewritten only when they change, since every source includes LevelCount.h.
int Write(const std::string& path, const std::string& text, bool onlyIfChanged = false) {
    if (onlyIfChanged) {
        const ChatRead before = ReadChatFile(path);
        if (before.fault.empty() && before.text == text) return 0;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (out) return 0;
    std::cerr << "chatc: cannot write " << path << "\n";
    return 1;
}

int Compile(const std::vector<std::string>& args) {
    ChatCheckOptions options;
    std::size_t i = 1;
    for (; i + 2 < args.size(); ++i) {
        if (args[i] == "--strict")
            options.strict = true;
        else if (args[i] == "--avatars" && i + 3 < args.size())
            options.avatarsDir = args[++i];
        else
            break;
    }
    if (i + 2 != args.size()) return Usage();
    const std::string& file = args[i];
    const CheckedFile checked = CheckChatFile(file, options);
    if (Report(checked.faults, file) != 0) return 1;
    if (args[0] == "level" && checked.level) return Write(args[i + 1], EmitLevel(*checked.level, InLevels(file)));
    if (args[0] == "unplayed" && checked.unplayed)
        return Write(args[i + 1], EmitUnplayed(*checked.unplayed, InLevels(file)));
    std::cerr << file << ": not a " << (args[0] == "level" ? "level file" : "file of unplayed entries") << "\n";
    return 1;
}

int Index(const std::string& dir, const std::string& unplayedFile, const std::vector<std::string>& files) {
    if (const std::string fault = LevelFilesFault("content/levels", files); !fault.empty()) {
        std::cerr << fault;
        return 1;
    }
    const int count = static_cast<int>(files.size());
    const CheckedFile unplayed = CheckChatFile(unplayedFile, {});
    if (Report(unplayed.faults, unplayedFile) != 0 || !unplayed.unplayed) return 1;
    const int catalogue = count + static_cast<int>(unplayed.unplayed->entries.size());
    if (Write(dir + "/LevelCount.h", EmitCount(count, catalogue), true) != 0) return 1;
    if (Write(dir + "/Levels.cpp", EmitIndex(count), true) != 0) return 1;
    std::ofstream stamp(dir + "/index.stamp", std::ios::trunc);  // tells the build the index is up to date
    return stamp ? 0 : 1;
}

int Pot(const std::string& out, const std::string& unplayedFile, const std::vector<std::string>& files) {
    std::vector<std::pair<std::string, std::vector<ChatMessage>>> messages;
    for (const std::string& file : files) {
        ChatFaults faults;
        const ChatRead source = ReadChatFile(file);
        if (!source.fault.empty()) faults.fault(0, source.fault);
        const CompiledLevel level = CompileLevel(source.text, LevelOfFileName(file), faults);
        if (Report(faults, file) != 0) return 1;
        const std::string path = InLevels(file);
        messages.emplace_back(path, LevelMessages(level, path.substr(path.find_last_of('/') + 1), AboutComment(source.text)));
    }
    ChatFaults faults;
    const ChatRead source = ReadChatFile(unplayedFile);
    if (!source.fault.empty()) faults.fault(0, source.fault);
    const CompiledUnplayed unplayed = CompileUnplayed(source.text, faults);
    if (Report(faults, unplayedFile) != 0) return 1;
    messages.emplace_back(InLevels(unplayedFile), UnplayedMessages(unplayed, "unplayed.chat"));
    return Write(out, PotText(messages));
}

// Each file becomes a raw string the game reads when its language is chosen; one it cannot read stops the
// build, the file and line named.
int Translations(const std::string& out, const std::vector<std::string>& files) {
    std::string text = "// Made by chatc from content/translations/*.po: edit those files, not this one.\n"
                       "#include <string_view>\n#include <utility>\n\n"
                       "std::string_view ShippedPoText(std::string_view poName) {\n";
    for (const std::string& file : files) {
        const ChatRead source = ReadChatFile(file);
        const std::string name = file.substr(file.find_last_of('/') + 1);
        if (!source.fault.empty()) {
            std::cerr << file << ": " << source.fault << "\n";
            return 1;
        }
        std::vector<PoProblem> problems;
        ParsePo(source.text, problems);
        for (const PoProblem& p : problems) std::cerr << file << ":" << p.line << ": " << p.message << "\n";
        if (!problems.empty()) return 1;
        if (source.text.find(")po\"") != std::string::npos) {
            std::cerr << file << ": holds )po\" , which ends the game's copy of it\n";
            return 1;
        }
        text += "    if (poName == \"" + name + "\") return R\"po(" + source.text + ")po\";\n";
    }
    return Write(out, text + "    return {};\n}\n");
}

// Only the entries the game shows (translated, not fuzzy), without the translators' comments: on a page
// the file is fetched over mobile data.
int PoData(const std::string& out, const std::string& file) {
    const ChatRead source = ReadChatFile(file);
    if (!source.fault.empty()) {
        std::cerr << file << ": " << source.fault << "\n";
        return 1;
    }
    std::vector<PoProblem> problems;
    const std::vector<PoEntry> entries = ParsePo(source.text, problems);
    for (const PoProblem& p : problems) std::cerr << file << ":" << p.line << ": " << p.message << "\n";
    if (!problems.empty()) return 1;
    std::string text = "# Made by chatc from " + file.substr(file.find_last_of('/') + 1) + ": the texts the game shows.\n";
    for (const PoEntry& e : entries) {
        if (e.fuzzy || e.strs.empty() || std::ranges::any_of(e.strs, &std::string::empty)) continue;
        if (!e.context.empty()) text += "msgctxt \"" + CEscaped(e.context) + "\"\n";
        text += "msgid \"" + CEscaped(e.id) + "\"\n";
        if (!e.idPlural.empty()) text += "msgid_plural \"" + CEscaped(e.idPlural) + "\"\n";
        for (std::size_t i = 0; i < e.strs.size(); ++i)
            text += (e.idPlural.empty() ? std::string("msgstr") : "msgstr[" + std::to_string(i) + "]") + " \"" +
                    CEscaped(e.strs[i]) + "\"\n";
    }
    return Write(out, text);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 3 && (args[0] == "level" || args[0] == "unplayed")) return Compile(args);
    if (args.size() >= 3 && args[0] == "index")
        return Index(args[1], args[2], std::vector<std::string>(args.begin() + 3, args.end()));
    if (args.size() >= 3 && args[0] == "pot")
        return Pot(args[1], args[2], std::vector<std::string>(args.begin() + 3, args.end()));
    if (args.size() >= 2 && args[0] == "translations")
        return Translations(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
    if (args.size() == 3 && args[0] == "po-data") return PoData(args[1], args[2]);
    return Usage();
}
