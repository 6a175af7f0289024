// Triangle meshes of the stage: plain data, no SDL, so the geometry can be tested on its own.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace stage {

struct MeshTriangle {
    std::uint16_t a = 0, b = 0, c = 0;  // wound so that cross(b - a, c - a) points outward
    engine::Color color;
    // Decals (eyes, mouth, shoe soles) lie on another surface; the bias wins them the tie in
    // the back-to-front sort.
    float depthBias = 0;
    bool unlit = false;  // a phone screen or a lamp glows whatever the light
};

struct Mesh {
    std::vector<engine::Vec3> positions;
    std::vector<std::uint8_t> bones;  // per vertex, for meshes posed by a skeleton
    std::vector<MeshTriangle> triangles;
};

}  // namespace stage
