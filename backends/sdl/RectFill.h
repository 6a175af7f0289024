// Rectangles of one colour written straight into a 32-bit surface, faster than SDL's software
// renderer draws them and to the very pixels it gives. Each rectangle must lie inside the surface.
#pragma once

#include <SDL.h>

namespace sdl {

// An opaque one, with plain stores: SDL's own fill streams past the cache, so the blends drawn
// over it next (shadows, text) read it back from memory. False, drawing nothing, when the
// surface is not 32 bits a pixel.
bool FillRect(SDL_Surface& surface, const SDL_Rect& rect, SDL_Color color);

// A see-through one (alpha 1 to 254) on an RGB888 surface, as SDL copies an opaque texture of
// that colour with its alpha modulated: each channel d becomes d + ((c - d) * a >> 8); the top
// byte stays (but at a = 128). The dims over the whole window cost SDL 3 ms a frame at
// 1080 x 1920, this a fraction.
void BlendFill(SDL_Surface& surface, const SDL_Rect& rect, SDL_Color color);

}  // namespace sdl
