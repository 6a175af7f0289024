// The heroines' skeleton and poses: rotations per bone, a hip offset and two facial values.
// Pure maths, so poses and blends can be tested without a window.
#pragma once

#include <array>

#include "platform/Math.h"

namespace stage {

// Parents come before their children. Left and right are the heroine's own; she faces +z with
// her right hand towards +x.
enum Bone : int {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    UpperArmL,
    LowerArmL,
    HandL,
    UpperArmR,
    LowerArmR,
    HandR,
    UpperLegL,
    LowerLegL,
    UpperLegR,
    LowerLegR,
    kBoneCount
};

inline constexpr std::array<int, kBoneCount> kParent = {-1,        Hips,      Spine,     Chest, Neck,
                                                        Chest,     UpperArmL, LowerArmL, Chest, UpperArmR,
                                                        LowerArmR, Hips,      UpperLegL, Hips,  UpperLegR};

// Joint positions in the rest pose (standing, arms down), model space.
struct Skeleton {
    std::array<engine::Vec3, kBoneCount> joints{};
};

struct Pose {
    std::array<engine::Quat, kBoneCount> rotations{};  // each relative to its parent, over the rest pose
    engine::Vec3 hips{};                               // offset of the hips from rest
    float eyesOpen = 1;                                // 0 closed, 1 as modelled, above 1 wide
    float mouthOpen = 0;                               // 0 a smile, 1 a round "oh"
};

// a at t = 0, b at t = 1.
Pose blend(const Pose& a, const Pose& b, float t);

struct BoneTransform {
    engine::Quat rotation;
    engine::Vec3 position;  // of the joint, model space
    engine::Vec3 apply(const engine::Vec3& local) const { return position + rotation.rotate(local); }
};
using PosedBones = std::array<BoneTransform, kBoneCount>;

void placeBones(const Skeleton& skeleton, const Pose& pose, PosedBones& out);

}  // namespace stage
