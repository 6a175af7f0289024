// The garden the heroine stands in: a round rug on the grass, trees and bushes behind her, lamps
// at night, and the light of each sky. World space, built once per sky. The grass itself is
// painted into the backdrop: as triangles it would cost the software renderer most of a frame.
#pragma once

#include "backends/sdl/stage/Mesh.h"
#include "backends/sdl/stage/TriangleQueue.h"
#include "platform/Engine.h"

namespace stage {

// A sky's light and its grass as lit: all a backdrop needs of the garden, made in no time.
struct SkyLight {
    engine::Color grass;
    Lighting lighting;
};

struct Scenery : SkyLight {
    Mesh floor, standing;
    Mesh shadow;  // under a heroine, relative to where she stands
};

SkyLight lightOf(const engine::SkyMaterial& sky);
Scenery buildScenery(const engine::SkyMaterial& sky);

}  // namespace stage
