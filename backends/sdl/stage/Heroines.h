// The three heroines: builds, colours and hair styles, and the low-poly meshes built from them.
#pragma once

#include <vector>

#include "backends/sdl/stage/Mesh.h"
#include "backends/sdl/stage/Skeleton.h"

namespace stage {

inline constexpr int kHeroineLooks = 3;

// Face parts that stretch vertically with the pose: eyes blink or widen, the mouth opens.
struct FaceStretch {
    enum class By { Eyes, Mouth } by = By::Eyes;
    std::uint16_t first = 0, count = 0;  // vertices
    engine::Vec3 centre{};               // bone space
    float atZero = 0, atOne = 1;         // vertical scale at the pose value 0 and 1
};

struct HeroineModel {
    Skeleton skeleton;
    Mesh mesh;  // each vertex relative to its bone's joint
    std::vector<FaceStretch> stretches;
};

// look is 0 .. kHeroineLooks - 1.
HeroineModel buildHeroine(int look);

// World positions of the model's vertices for a pose, the heroine standing at placement.
void poseHeroine(const HeroineModel& model, const Pose& pose, const BoneTransform& placement,
                 PosedBones& bones, std::vector<engine::Vec3>& out);

}  // namespace stage
