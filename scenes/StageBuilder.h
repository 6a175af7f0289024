// The stage part of the SampleScene, built: heroines, the camera under its rig, camera entries, skies.
#pragma once

#include <vector>

#include "platform/Engine.h"
#include "stage/HeroineStates.h"

struct StageObjects {
    engine::GameObject* characters = nullptr;   // children: the heroines, all inactive at load
    engine::GameObject* cameraRig = nullptr;    // what a camera shake moves
    engine::GameObject* camera = nullptr;       // the main camera, child of the rig
    std::vector<engine::Vec3> cameraPositions;  // entry k frames heroine k
    std::vector<engine::Quat> cameraRotations;
    std::vector<const engine::SkyMaterial*> skies;
};

StageObjects BuildStage(engine::Scene& scene, engine::GameObject& root);
