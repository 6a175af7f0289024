// One row of a level's conversation script: everything one answer press does.
#pragma once

#include <optional>
#include <span>
#include <string_view>

enum class AnswerButton { Top, Bottom };

struct StepResult {
    enum class Kind { Continue, SingleOption, Win, Lose };
    Kind kind;
    int nextTop = 0;     // Continue, SingleOption: the new top step
    int nextBottom = 0;  // Continue: the new bottom step
    int delay = 0;       // Win, Lose: seconds before the result screen

    static constexpr StepResult Continue(int top, int bottom) { return {Kind::Continue, top, bottom, 0}; }
    static constexpr StepResult SingleOption(int top) { return {Kind::SingleOption, top, 0, 0}; }
    static constexpr StepResult Win(int d) { return {Kind::Win, 0, 0, d}; }
    static constexpr StepResult Lose(int d) { return {Kind::Lose, 0, 0, d}; }
    constexpr bool ends() const { return kind == Kind::Win || kind == Kind::Lose; }
};

// What the chat shows when an ending has no reply: her bubble read, or him gone offline.
enum class NoReplyCue { Seen, Offline };

struct ScriptStep {
    int level;  // level index 0..17
    AnswerButton button;
    int step;                               // the pressed button's counter: odd for top, even for bottom
    std::string_view echo;                  // the heroine's bubble
    std::optional<std::string_view> reply;  // the correspondent's one line, if any
    std::optional<float> score;             // -0.1 or +0.1, at the press
    StepResult result;
    std::string_view topAnswer = {};           // Continue, SingleOption
    std::string_view bottomAnswer = {};        // Continue
    NoReplyCue noReplyCue = NoReplyCue::Seen;  // endings without a reply
};

// All rows of one level's script, in step order.
std::span<const ScriptStep> LevelScript(int levelIndex);
// The row for a press, or nullptr when the script has none.
const ScriptStep* FindStep(int levelIndex, AnswerButton button, int step);
// The same lookup over any rows, so the authors' check walks a script exactly as the game does.
const ScriptStep* FindStep(std::span<const ScriptStep> rows, AnswerButton button, int step);
