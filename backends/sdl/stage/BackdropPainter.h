// Paints what lies behind the stage into pixels: the sky's gradient from zenith to the horizon
// row with its feature (a sun, sunset clouds, stars and a moon), and below it the grass fading
// into the haze. Slow enough that it is done once per sky, size and camera tilt.
#pragma once

#include <cstdint>
#include <memory>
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

// A backdrop painted a band of rows at a time, the same pixels as painted at once: for a thread
// that has no worker and cannot spend a whole painting in one frame.
class BackdropPainting {
public:
    BackdropPainting(const engine::SkyMaterial& sky, const Backdrop& backdrop);
    ~BackdropPainting();
    // Paints the next rows (at least one); true once all are painted.
    bool paintRows(int rows);
    bool done() const { return painted_ == backdrop_.height; }
    int rowsPainted() const { return painted_; }
    // ARGB8888, row by row.
    std::vector<std::uint32_t>& argb() { return argb_; }

private:
    struct Layers;  // a band in floats while its layers are laid over one another
    engine::SkyMaterial sky_;
    Backdrop backdrop_;
    std::unique_ptr<Layers> layers_;
    std::vector<std::uint32_t> argb_;
    int painted_ = 0;
};

// ARGB8888, row by row.
void paintBackdrop(const engine::SkyMaterial& sky, const Backdrop& backdrop,
                   std::vector<std::uint32_t>& argb);

}  // namespace stage
