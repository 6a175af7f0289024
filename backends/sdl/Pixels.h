// Pixel work done once when a texture is made, never per frame.
#pragma once

#include "backends/sdl/SdlHandles.h"

namespace sdl {

// A new ARGB8888 surface, all transparent.
SurfacePtr NewSurface(int w, int h);
// A copy of src scaled to w x h with little aliasing: halved by box filtering while it is more
// than twice too big, then bilinear. Works in premultiplied alpha so edges don't darken.
SurfacePtr ScaleSmooth(SDL_Surface* src, int w, int h);
// How much of the pixel whose centre is (dx, dy) from a circle's centre the circle covers.
float CircleCoverage(float dx, float dy, float radius);
// Fades the corners of an ARGB8888 surface to a rounded rectangle of that radius in pixels.
void RoundCorners(SDL_Surface* surface, int radius);

}  // namespace sdl
