// A parsed .chat file numbered into the game's rows: choices in file order get the step pairs 1/2, 3/4, ...
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/LevelEntryData.h"
#include "content/ScriptWalk.h"
#include "content/compiler/ChatFile.h"

// Says why a text does not fit where the game shows it, or "" when it fits.
enum class TextUse { Bubble, Label };
using TextFit = std::function<std::string(std::string_view text, TextUse use)>;

struct CompiledLevel {
    std::unique_ptr<ChatEntry> source;  // on the heap, so that the views below survive a move
    int level = 0;
    LevelEntry entry;                        // views into source
    std::vector<ScriptStep> rows;            // views into source, in step order
    std::vector<const ChatAnswer*> answers;  // the answer each row was written as
    LevelContent content() const { return {level, entry.topLabel, entry.bottomLabel, rows}; }
};

// A text as the messages quote it, on one line: "Who is this? 🤔", "Roast\nmarshmallows".
std::string Quoted(std::string_view text);

// The words of a text, whatever its line breaks (a blank before a break belongs to the text).
std::string Words(std::string_view text);

// The level index a file name gives ("06-answer-correctly.chat" is level 6), or -1.
int LevelOfFileName(std::string_view path);

// Parses, numbers and checks one level file: faults stop the build, warnings (heroine lines that
// differ from their buttons; and, given a fit, texts that do not fit) do not.
CompiledLevel CompileLevel(std::string_view source, int level, ChatFaults& faults);
void WarnLevel(const CompiledLevel& level, ChatFaults& faults, const TextFit& fit = {});

struct CompiledUnplayed {
    std::unique_ptr<std::vector<ChatEntry>> source;
    std::vector<LevelEntry> entries;  // views into source
};
CompiledUnplayed CompileUnplayed(std::string_view source, ChatFaults& faults);
void WarnUnplayed(const CompiledUnplayed& unplayed, ChatFaults& faults, const TextFit& fit = {});
