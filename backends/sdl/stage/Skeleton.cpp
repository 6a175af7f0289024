/*
 * Mixes two poses and turns a pose into model-space joint transforms, going through the bones in
 * index order so that a child builds on its parent's finished entry in the same output array.
 */
#include "backends/sdl/stage/Skeleton.h"

#include "backends/sdl/stage/StageMath.h"

namespace stage {

Pose blend(const Pose& a, const Pose& b, float t) {
    Pose out;
    for (int i = 0; i < kBoneCount; ++i) out.rotations[i] = nlerp(a.rotations[i], b.rotations[i], t);
    out.hips = lerp(a.hips, b.hips, t);
    out.eyesOpen = lerp(a.eyesOpen, b.eyesOpen, t);
    out.mouthOpen = lerp(a.mouthOpen, b.mouthOpen, t);
    return out;
}

void placeBones(const Skeleton& skeleton, const Pose& pose, PosedBones& out) {
    for (int i = 0; i < kBoneCount; ++i) {
        const int parent = kParent[i];
        if (parent < 0) {
            out[i] = {pose.rotations[i], skeleton.joints[i] + pose.hips};
            continue;
        }
        const BoneTransform& p = out[parent];
        // The parent's rotation turns the rest offset between the joints, so unit rotations keep
        // bone lengths.
        out[i] = {p.rotation * pose.rotations[i], p.apply(skeleton.joints[i] - skeleton.joints[parent])};
    }
}

}  // namespace stage
