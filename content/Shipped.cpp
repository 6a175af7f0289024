// The check and the walk over the levels the game ships.
#include "content/ContentCheck.h"
#include "content/LevelEntry.h"

LevelContent ShippedLevel(int levelIndex) {
    const LevelEntry& entry = CatalogueEntry(levelIndex);
    return {levelIndex, entry.topLabel, entry.bottomLabel, LevelScript(levelIndex)};
}

int RunContentCheck(std::ostream& out) {
    std::vector<LevelContent> levels;
    for (int i = 0; i < kScriptedLevels; ++i) levels.push_back(ShippedLevel(i));
    return RunContentCheck(levels, out);
}
