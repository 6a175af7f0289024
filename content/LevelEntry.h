// The level catalogue: goal title, correspondent and opening of each level.
#pragma once

#include <array>
#include <string_view>
#include <vector>

struct LevelEntry {
    std::string_view levelTitle;
    std::string_view boyTitle;
    std::vector<std::string_view> openingLines;  // one or two
    std::string_view topLabel;
    std::string_view bottomLabel;
};

constexpr int kCatalogueSize = 20;

// Entry i of the catalogue, 0 <= i < 20.
const LevelEntry& CatalogueEntry(int index);
