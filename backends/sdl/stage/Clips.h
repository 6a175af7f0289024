// Keyframed clips of the heroines' Animator states, and the pose an Animator shows right now.
#pragma once

#include <string_view>

#include "backends/sdl/stage/Skeleton.h"

namespace engine {
class Animator;
}

namespace stage {

struct Clip;

// The clips, by the names of the Animator states that play them.
inline constexpr std::string_view kIdleClip = "Idle";
inline constexpr std::string_view kTextingClip = "Texting";
inline constexpr std::string_view kSurprisedClip = "surprised";

// The clip a state of this name plays; nullptr when none.
const Clip* findClip(std::string_view state);
// A clip at phase 0..1 of its length; a looping clip runs from its last key back into its first.
Pose sampleClip(const Clip& clip, float phase, bool loop);
// A state of the animator, `seconds` into it: looping states wrap, others hold their last pose.
// A state without a clip stands idle.
Pose statePose(const engine::Animator& animator, std::string_view state, float seconds);
// What the animator shows: its state at its time, blended in from the state it leaves by
// exactly the animator's blend().
Pose animatorPose(const engine::Animator& animator);

}  // namespace stage
