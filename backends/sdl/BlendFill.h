// A see-through rectangle of one colour blended straight into a 32-bit surface: the dims over
// the whole window cost SDL's software renderer 3 ms a frame at 1080 x 1920, this a fraction.
#pragma once

#include <SDL.h>

namespace sdl {

// Blends color (its alpha 1 to 254) over rect of the surface, which must lie inside it, to the
// very pixels SDL gives when it copies an opaque texture of that colour with its alpha
// modulated: each channel d becomes d + ((c - d) * a >> 8); the top byte stays (but at a = 128).
void BlendFill(SDL_Surface& surface, const SDL_Rect& rect, SDL_Color color);

}  // namespace sdl
