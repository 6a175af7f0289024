// The tables chatc makes from content/levels/*.chat at build time: one level's rows and catalogue entry.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "content/LevelEntry.h"
#include "content/ScriptStep.h"

// Where each text is, as content/translations/ names it: a .po file's msgctxt.
struct EntryTextIds {
    std::string_view title, correspondent;
    std::array<std::string_view, 2> opens;
    std::string_view topLabel, bottomLabel;
};
struct RowTextIds {
    std::string_view echo;
    std::string_view echoLabel;  // the label's words when she sends them broken into other lines
    std::string_view reply, topAnswer, bottomAnswer;
};

struct LevelTables {
    std::span<const ScriptStep> rows;  // empty for the catalogue entries the rotation never selects
    LevelEntry entry;
    std::span<const RowTextIds> rowIds = {};  // one for each row
    EntryTextIds entryIds = {};
};

// Entry 0 <= index < kCatalogueSize, in English as the level files have it.
const LevelTables& ShippedTables(int index);
// The same entry in the language the game shows (content/Texts.h).
const LevelTables& TranslatedTables(int index);
// A writer's `--play FILE.chat` (or a test's fixtures): `tables` stand in for level `index` until called
// again for it (nullptr: the shipped level again). They must outlive their use.
void PlayInPlace(int index, const LevelTables* tables);
