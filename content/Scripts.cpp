#include <array>
#include <stdexcept>
#include <string>

#include "content/LevelTables.h"

namespace {
std::array<const LevelTables*, kCatalogueSize> played{};

const LevelTables& Tables(int index) {
    // A writer's played file is shown as written; the shipped levels in the player's language.
    return played[index] ? *played[index] : TranslatedTables(index);
}
}  // namespace

void PlayInPlace(int index, const LevelTables* tables) {
    played.at(index) = tables;
}

const LevelEntry& CatalogueEntry(int index) {
    if (index < 0 || index >= kCatalogueSize)
        throw std::out_of_range("no catalogue entry " + std::to_string(index));
    return Tables(index).entry;
}

std::span<const ScriptStep> LevelScript(int levelIndex) {
    if (levelIndex < 0 || levelIndex >= kScriptedLevels) return {};
    return Tables(levelIndex).rows;
}

const ScriptStep* FindStep(int levelIndex, AnswerButton button, int step) {
    return FindStep(LevelScript(levelIndex), button, step);
}
