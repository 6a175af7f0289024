// The C++ that the build compiles from .chat files: constant tables, nothing read at run time.
#pragma once

#include <string>
#include <vector>

#include "content/compiler/ChatLevel.h"

// LevelNN.cpp: the rows and catalogue entry of one level, as LevelNNTables().
std::string EmitLevel(const CompiledLevel& level, const std::string& sourceName);
// Unplayed.cpp: the catalogue entries without a conversation, as UnplayedTables().
std::string EmitUnplayed(const CompiledUnplayed& unplayed, const std::string& sourceName);
// Levels.cpp: every table by catalogue index, as ShippedTables().
std::string EmitIndex(int levels);
// LevelCount.h: kScriptedLevels and kCatalogueSize.
std::string EmitCount(int levels, int catalogue);
