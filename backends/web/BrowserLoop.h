// The browser owns the main loop: it calls a frame once per display refresh with the real time
// since the previous one. While the tab is hidden no frame runs and the game clock stands still.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Engine.h"

// Hands the loop to the browser and does not come back to the caller, whose locals stay valid for
// the frames. The loop stops when a frame returns false. hidden runs each time the page is hidden,
// the last moment a closing tab is sure to give.
void RunBrowserLoop(std::function<bool(std::int64_t elapsedMicros)> frame, std::function<void()> hidden);

// The screen's safe area as the page measures it (web/page.js): what a notch and a home bar take
// at each edge, in canvas pixels.
struct SafeArea {
    int top = 0, right = 0, bottom = 0, left = 0;
};
SafeArea BrowserSafeArea();

// What the page has fetched since the game's first frame (web/page.js): the files the start screen
// needs (fonts, emoji, pictures), then the sounds.
struct PageFiles {
    bool startScreenIn = false;
    float startScreenFraction = 0;  // of its bytes, 0 to 1
    bool soundsIn = false;
};
PageFiles BrowserPageFiles();

// Where a language's files are: the page fetches them (its .po text, a font of its own) the first time
// it is asked for them. A font among them is for the window to open.
struct BrowserLanguage {
    engine::LanguageFiles files = engine::LanguageFiles::In;
    bool broughtFont = false;  // said once, when they are in
};
BrowserLanguage BrowserLanguageFiles(const std::string& code);

// The device has a touch screen: the game speaks of taps before the first touch.
bool BrowserHasTouch();
