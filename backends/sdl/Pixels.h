// Pixel work done once when a texture is made, never per frame.
#pragma once

#include "backends/sdl/SdlHandles.h"

namespace sdl {

// A new surface, all transparent.
SurfacePtr NewSurface(int w, int h, Uint32 format = SDL_PIXELFORMAT_ARGB8888);
// src scaled to w x h with little aliasing, as ARGB8888: halved by box filtering while it is
// more than twice too big, then bilinear. Works in premultiplied alpha so edges don't darken;
// src is used up.
SurfacePtr ScaleSmooth(SurfacePtr src, int w, int h);
// How much of the pixel whose centre is (dx, dy) from a circle's centre the circle covers.
float CircleCoverage(float dx, float dy, float radius);
// Fades the corners of an ARGB8888 surface to a rounded rectangle of that radius in pixels.
void RoundCorners(SDL_Surface* surface, int radius);

}  // namespace sdl
