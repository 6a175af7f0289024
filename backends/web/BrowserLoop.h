// The browser owns the main loop: it calls a frame once per display refresh with the real time
// since the previous one. While the tab is hidden no frame runs and the game clock stands still.
#pragma once

#include <cstdint>
#include <functional>

// Hands the loop to the browser and does not come back to the caller, whose locals stay valid for
// the frames. The loop stops when a frame returns false.
void RunBrowserLoop(std::function<bool(std::int64_t elapsedMicros)> frame);
