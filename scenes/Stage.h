// The stage part of the SampleScene: heroines, the camera under its rig, camera entries, skies.
#pragma once

#include <vector>

#include "platform/Engine.h"

struct StageObjects {
    engine::GameObject* characters = nullptr;   // children: the heroines, all inactive at load
    engine::GameObject* cameraRig = nullptr;    // what a camera shake moves
    engine::GameObject* camera = nullptr;       // the main camera, child of the rig
    std::vector<engine::Vec3> cameraPositions;  // entry k frames heroine k
    std::vector<engine::Quat> cameraRotations;
    std::vector<const engine::SkyMaterial*> skies;
};

// Animation states every heroine has.
inline constexpr const char* kIdleState = "Idle";
inline constexpr const char* kTextingState = "Texting";
inline constexpr const char* kSurprisedState = "surprised";

StageObjects BuildStage(engine::Scene& scene, engine::GameObject& root);
