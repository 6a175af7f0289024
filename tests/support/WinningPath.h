// The shortest winning path of a level, found from its script as a player would walk it.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "content/LevelEntry.h"
#include "content/ScriptStep.h"

// The buttons to press, "top" or "bottom", from the opening to the nearest win or loss.
inline std::vector<std::string> ShortestPath(int levelIndex, StepResult::Kind ending) {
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
                case StepResult::Kind::Lose:
                    if (row->result.kind == ending) return presses;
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

inline std::vector<std::string> WinningPath(int levelIndex) { return ShortestPath(levelIndex, StepResult::Kind::Win); }

// One winning press, with what the choice it answers offers.
struct PathStep {
    std::string press;       // "top" or "bottom"
    bool bothOffered;        // the hint chip shows here
    bool otherLoses;         // the other answer ends the level lost
};

inline std::vector<PathStep> WinningSteps(int levelIndex) {
    std::vector<PathStep> out;
    int top = 1, bottom = 2;
    bool bottomOffered = !CatalogueEntry(levelIndex).bottomLabel.empty();
    for (const std::string& press : WinningPath(levelIndex)) {
        const AnswerButton b = press == "top" ? AnswerButton::Top : AnswerButton::Bottom;
        const AnswerButton other = press == "top" ? AnswerButton::Bottom : AnswerButton::Top;
        const ScriptStep* otherRow = FindStep(levelIndex, other, other == AnswerButton::Top ? top : bottom);
        out.push_back({press, bottomOffered,
                       bottomOffered && otherRow && otherRow->result.kind == StepResult::Kind::Lose});
        const StepResult& r = FindStep(levelIndex, b, b == AnswerButton::Top ? top : bottom)->result;
        if (r.kind == StepResult::Kind::Continue) {
            top = r.nextTop, bottom = r.nextBottom, bottomOffered = true;
        } else if (r.kind == StepResult::Kind::SingleOption) {
            top = r.nextTop, bottomOffered = false;
        }
    }
    return out;
}

// From a start screen to the next level's: the winning answers, then continue or the video. A
// spending play also asks for the hint at every choice of two and, at the first answer that loses,
// takes it, sits through the interstitial and rewinds.
inline void PlayLevel(int level, bool watchVideo, std::vector<std::string>& out, bool spending = false) {
    out.insert(out.end(), {"tap start", "wait 2"});
    bool rewound = !spending;
    for (const PathStep& step : WinningSteps(level % 18)) {
        if (step.otherLoses && !rewound) {
            rewound = true;
            out.insert(out.end(), {std::string("tap ") + (step.press == "top" ? "bottom" : "top"), "wait 6"});
            for (int i = 0; i < 16; ++i) out.insert(out.end(), {"wait 0.5", "tap close"});
            out.insert(out.end(), {"tap rewind", "wait 0.1"});
        }
        // His last lines are done a second later: the chip is up.
        if (spending && step.bothOffered) out.insert(out.end(), {"wait 1", "tap hint", "wait 0.1"});
        out.insert(out.end(), {"tap " + step.press, "wait 6"});
    }
    out.insert(out.end(), {"wait 1", "wait 1", "wait 1"});  // the ending's last seconds
    if (watchVideo) {
        out.push_back("tap reward");
        // The 6 s video, the count-up and its 2 s pause, in steps a kill can fall between.
        for (int i = 0; i < 20; ++i) out.push_back("wait 0.5");
    } else {
        out.insert(out.end(), {"wait 0.5", "wait 0.5", "wait 0.5", "wait 0.5"});
    }
    out.insert(out.end(), {"tap next", "wait 0.1"});  // ignored once the video has moved on
}
