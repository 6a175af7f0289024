/*
 * Builds the stage below one child of the root and returns pointers into it for the managers to
 * use: the inactive heroines, the camera under its rig, and the skies. The objects belong to the
 * tree and the skies to the scene, so the result is valid as long as both live.
 */
#include "scenes/Stage.h"

#include "platform/Animator.h"
#include "platform/Stage.h"

namespace {

constexpr int kHeroines = 3;

engine::SkyMaterial& addSky(engine::Scene& scene, engine::SkyMaterial sky) {
    // The material sits behind a unique_ptr, so its address holds even when the list grows and
    // moves its entries.
    scene.materials.push_back(std::make_unique<engine::SkyMaterial>(std::move(sky)));
    return *scene.materials.back();
}

}  // namespace

StageObjects BuildStage(engine::Scene& scene, engine::GameObject& root) {
    using engine::Vec3;
    StageObjects out;
    engine::GameObject& stage = root.addChild("Stage");

    out.characters = &stage.addChild("characters");
    for (int k = 0; k < kHeroines; ++k) {
        engine::GameObject& heroine = out.characters->addChild("Heroine" + std::to_string(k));
        heroine.SetActive(false);
        heroine.AddComponent<engine::CharacterModel>().look = k;
        auto& animator = heroine.AddComponent<engine::Animator>();
        animator.states = {{kIdleState, 3.0f, true}, {kTextingState, 1.2f, true}, {kSurprisedState, 1.6f, false}};
        animator.defaultState = kIdleState;
    }

    out.cameraRig = &stage.addChild("CameraRig");
    out.camera = &out.cameraRig->addChild("Main Camera");
    out.camera->AddComponent<engine::Camera>();
    // The heroine stands at the origin facing the camera; she is framed in the top of the
    // screen, above the chat card.
    for (int k = 0; k < kHeroines; ++k) {
        // For heroines 0, 1 and 2 the camera's x is -0.15, 0 and 0.15, so the three views differ
        // slightly.
        out.cameraPositions.push_back(Vec3{0.15f * static_cast<float>(k - 1), 1.0f, -3.2f});
        out.cameraRotations.push_back(engine::eulerDegrees(8.0f, 0.0f, 0.0f));
    }

    using Feature = engine::SkyMaterial::Feature;
    out.skies = {
        &addSky(scene, {"Day", {86, 160, 235, 255}, {200, 230, 255, 255}, Feature::Sun}),
        &addSky(scene, {"Sunset", {92, 60, 140, 255}, {255, 160, 110, 255}, Feature::SunsetClouds}),
        &addSky(scene, {"Night", {12, 16, 48, 255}, {52, 60, 110, 255}, Feature::Stars}),
    };
    return out;
}
