// The garden the heroine stands in: a round rug on the grass, trees and bushes behind her, lamps
// at night, and the light of each sky. World space, built once per sky. The grass itself is
// painted into the backdrop: as triangles it would cost the software renderer most of a frame.
#pragma once

#include "backends/sdl/stage/Mesh.h"
#include "backends/sdl/stage/TriangleQueue.h"
#include "platform/Engine.h"

namespace stage {

struct Scenery {
    Mesh floor, standing;
    engine::Color grass;  // as lit, for the backdrop
    Mesh shadow;          // under a heroine, relative to where she stands
    Lighting lighting;
};

Scenery buildScenery(const engine::SkyMaterial& sky);

}  // namespace stage
