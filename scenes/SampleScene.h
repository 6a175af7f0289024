// The game's one scene: every object, its layout and its bindings, built in one place.
#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"

class UIManager;
class MechanicsManager;
class EnvironmentManagement;

inline constexpr const char* kSampleScene = "SampleScene";

void BuildSampleScene(engine::Scene& scene, engine::GameObject& root);

// What the scene data lacks for the game to run; empty when it is complete.
std::vector<std::string> SceneProblems(const UIManager& ui, const MechanicsManager& stage,
                                       const EnvironmentManagement& environment);
