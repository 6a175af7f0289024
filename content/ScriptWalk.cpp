#include "content/ScriptWalk.h"

#include <algorithm>
#include <deque>
#include <tuple>

const ScriptStep* FindStep(std::span<const ScriptStep> rows, AnswerButton button, int step) {
    const auto row =
        std::ranges::find_if(rows, [&](const ScriptStep& r) { return r.button == button && r.step == step; });
    return row == rows.end() ? nullptr : &*row;
}

WalkState NextState(const WalkState& from, const ScriptStep& row) {
    switch (row.result.kind) {
        case StepResult::Kind::Continue:
            return {row.result.nextTop, row.result.nextBottom, row.topAnswer, row.bottomAnswer};
        case StepResult::Kind::SingleOption:
            return {row.result.nextTop, from.bottom, row.topAnswer, ""};
        default:
            return from;
    }
}

LevelWalk WalkLevel(const LevelContent& level) {
    LevelWalk walk;
    walk.states.push_back({1, 2, level.topLabel, level.bottomLabel});
    std::deque<std::size_t> pending = {0};
    while (!pending.empty()) {
        const WalkState from = walk.states[pending.front()];
        pending.pop_front();
        for (const auto& [button, step, label] :
             {std::tuple{AnswerButton::Top, from.top, from.topLabel},
              std::tuple{AnswerButton::Bottom, from.bottom, from.bottomLabel}}) {
            if (label.empty()) continue;
            const ScriptStep* row = FindStep(level.rows, button, step);
            walk.presses.push_back({from, button, step, label, row});
            if (!row || row->result.ends()) continue;
            const WalkState next = NextState(from, *row);
            if (std::ranges::find(walk.states, next) != walk.states.end()) continue;
            walk.states.push_back(next);
            pending.push_back(walk.states.size() - 1);
        }
    }
    return walk;
}

std::string PressName(AnswerButton button, int step) {
    return (button == AnswerButton::Top ? "top " : "bottom ") + std::to_string(step);
}

std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out;
}
