// The browser owns the main loop: it calls a frame once per display refresh with the real time
// since the previous one. While the tab is hidden no frame runs and the game clock stands still.
// It stands still too until the files the page fetches after the first frame are in (web/page.js):
// the splash shows meanwhile.
#pragma once

#include <cstdint>
#include <functional>

// Hands the loop to the browser and does not come back to the caller, whose locals stay valid for
// the frames. The loop stops when a frame returns false. filesIn runs once, before the first
// frame that has all the files.
void RunBrowserLoop(std::function<bool(std::int64_t elapsedMicros)> frame, std::function<void()> filesIn);

// The screen's safe area as the page measures it (web/page.js): what a notch and a home bar take
// at each edge, in canvas pixels.
struct SafeArea {
    int top = 0, right = 0, bottom = 0, left = 0;
};
SafeArea BrowserSafeArea();
