// The authors' check: walks every path of a level and reports what a player could trip over.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "content/ScriptWalk.h"

enum class Fault {
    LooseEnd,      // an offered press has no row
    UnreachedRow,  // no path reaches the row
    DuplicateRow,  // a second row for the same button and step
    MisfiledRow,   // the row names another level than the script it sits in
    WrongParity,   // a top row on an even step, a bottom row on an odd one
    BadContinue,   // Continue(t, b) with t even or b != t + 1
    MissingReply,  // a continuing row without a reply, or any empty reply
    EmptyLabel,    // a label the player would be offered is empty
    UnusedLabel,   // a label on a row that sets none: it would never be shown
    BadScore,      // a score other than -0.1 or +0.1
    BadDelay,      // an ending delay other than 9 with a reply, or other than 8 or 9 without
    EmptyEcho,
};

struct ContentFault {
    int level;
    AnswerButton button;
    int step;
    Fault fault;
    std::string detail;
};

struct LevelReport {
    int level = 0;
    std::size_t rows = 0;
    std::vector<const ScriptStep*> wins;  // reached endings, in step order
    std::vector<const ScriptStep*> losses;
    std::vector<ContentFault> faults;
};

LevelReport CheckLevel(const LevelContent& level);

// "level 4, bottom 10: loose end: ..."
std::string Describe(const ContentFault& fault);
// Endings as the designers list them: "bottom 6, top 7, top 11 (delay 8)".
std::string ListEndings(std::span<const ScriptStep* const> endings);

// Prints one summary line per level, then every fault; returns the exit code, 0 when there is none.
int RunContentCheck(std::span<const LevelContent> levels, std::ostream& out);
// The same over the shipped levels 0..17.
int RunContentCheck(std::ostream& out);
