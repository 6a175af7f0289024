// The level catalogue: goal title, correspondent and opening of each level.
#pragma once

#include "content/LevelCount.h"  // made by chatc from the files in content/levels/
#include "content/LevelEntryData.h"

// Entry i of the catalogue, 0 <= i < kCatalogueSize: the levels, then the entries the rotation never selects.
const LevelEntry& CatalogueEntry(int index);
