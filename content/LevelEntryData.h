// One entry of the level catalogue: goal title, correspondent, avatar and the opening.
#pragma once

#include <string_view>
#include <vector>

struct LevelEntry {
    std::string_view levelTitle;
    std::string_view boyTitle;
    std::vector<std::string_view> openingLines;  // one or two
    std::string_view topLabel;
    std::string_view bottomLabel;
    std::string_view avatar = {};  // a picture in assets/avatars/, without ".png"
};
