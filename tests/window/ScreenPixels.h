// What the display server shows of a real window, read from outside the renderer (X11 only).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

// The window's pixels on screen, 0xRRGGBB, row by row; empty where they cannot be read.
std::vector<std::uint32_t> ScreenPixels(SDL_Window* window);
// Covers the window with another one and takes it away again, as a player's other window
// would: the server then asks the window to draw what was under it.
void CoverAndUncover(SDL_Window* window);
// The only window titled "Two Replies" (null: none).
SDL_Window* GameWindow();
