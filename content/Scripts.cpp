#include <algorithm>
#include <array>

#include "content/ScriptTables.h"

namespace {
using RowsOfLevel = std::span<const ScriptStep> (*)();
constexpr std::array<RowsOfLevel, kScriptedLevels> kLevels = {
    Level00Rows, Level01Rows, Level02Rows, Level03Rows, Level04Rows, Level05Rows,
    Level06Rows, Level07Rows, Level08Rows, Level09Rows, Level10Rows, Level11Rows,
    Level12Rows, Level13Rows, Level14Rows, Level15Rows, Level16Rows, Level17Rows,
};
}  // namespace

std::span<const ScriptStep> LevelScript(int levelIndex) {
    if (levelIndex < 0 || levelIndex >= kScriptedLevels) return {};
    return kLevels[static_cast<std::size_t>(levelIndex)]();
}

const ScriptStep* FindStep(std::span<const ScriptStep> rows, Button button, int step) {
    const auto row =
        std::ranges::find_if(rows, [&](const ScriptStep& r) { return r.button == button && r.step == step; });
    return row == rows.end() ? nullptr : &*row;
}

const ScriptStep* FindStep(int levelIndex, Button button, int step) {
    return FindStep(LevelScript(levelIndex), button, step);
}
