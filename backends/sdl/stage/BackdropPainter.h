// Paints what lies behind the stage into pixels: the sky's gradient from zenith to the horizon
// row with its feature (a sun, sunset clouds, stars and a moon), and below it the grass fading
// into the haze. Slow enough that it is done once per sky, size and camera tilt.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Engine.h"

namespace stage {

struct Backdrop {
    int width = 0, height = 0;
    float horizonRow = 0;  // pixels from the top
    float focal = 1;       // pixels, of the camera looking at it
    engine::Color grass;   // lit, at the camera's feet
    float fogStart = 0, fogEnd = 1;
    friend bool operator==(const Backdrop&, const Backdrop&) = default;
};

// ARGB8888, row by row.
void paintBackdrop(const engine::SkyMaterial& sky, const Backdrop& backdrop,
                   std::vector<std::uint32_t>& argb);

}  // namespace stage
