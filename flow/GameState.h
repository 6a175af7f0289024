#pragma once

#include <cstdint>

// The game sets only splash, taptostart and menu; the rest are declared for stored data.
enum class GameState : std::int32_t {
    splash = 0,
    animation = 1,
    taptostart = 2,
    paused = 3,
    menu = 4,
    playing = 5,
    finished = 6,
};
