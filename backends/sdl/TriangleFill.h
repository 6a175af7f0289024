// Flat-coloured opaque triangles filled straight into a 32-bit surface, a span a row: the
// stage's heroine is a thousand of them every frame she moves, and SDL's software renderer
// tests every pixel of each triangle's bounding box.
#pragma once

#include <SDL.h>

namespace sdl {

// Fills each triangle of the list whose three corners share one colour, inside clip, where
// SDL's software renderer would: corners at whole pixels, pixel centres inside. Returns false,
// drawing nothing, when the surface is not 32 bits a pixel or a triangle has mixed colours.
bool FillTriangles(SDL_Surface& surface, const SDL_Rect& clip, const SDL_Vertex* vertices, int count);

}  // namespace sdl
