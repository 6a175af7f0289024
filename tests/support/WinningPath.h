// The shortest winning path of a level, found from its script as a player would walk it.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "content/LevelEntry.h"
#include "content/ScriptStep.h"

// The buttons to press, "top" or "bottom", from the opening to a win.
inline std::vector<std::string> WinningPath(int levelIndex) {
    struct Node {
        int top, bottom;
        bool bottomOffered;
        std::vector<std::string> presses;
    };
    std::deque<Node> open{{1, 2, !CatalogueEntry(levelIndex).bottomLabel.empty(), {}}};
    for (int guard = 0; !open.empty() && guard < 1000; ++guard) {
        Node n = open.front();
        open.pop_front();
        for (const AnswerButton b : {AnswerButton::Top, AnswerButton::Bottom}) {
            if (b == AnswerButton::Bottom && !n.bottomOffered) continue;
            const ScriptStep* row = FindStep(levelIndex, b, b == AnswerButton::Top ? n.top : n.bottom);
            if (!row) continue;
            auto presses = n.presses;
            presses.push_back(b == AnswerButton::Top ? "top" : "bottom");
            switch (row->result.kind) {
                case StepResult::Kind::Win:
                    return presses;
                case StepResult::Kind::Lose:
                    break;
                case StepResult::Kind::Continue:
                    open.push_back({row->result.nextTop, row->result.nextBottom, true, presses});
                    break;
                case StepResult::Kind::SingleOption:
                    open.push_back({row->result.nextTop, n.bottom, false, presses});
                    break;
            }
        }
    }
    return {};
}
