#include "scenes/StageBuilder.h"

#include <cmath>

#include "platform/Animator.h"
#include "platform/Stage.h"

namespace {

constexpr int kHeroines = 3;

engine::SkyMaterial& addSky(engine::Scene& scene, engine::SkyMaterial sky) {
    scene.materials.push_back(std::make_unique<engine::SkyMaterial>(std::move(sky)));
    return *scene.materials.back();
}

// Where the camera stands for one heroine: `yaw` degrees round her from straight in front,
// `distance` away, at `height`, tilted down by `pitch`. She stands at the origin facing +z.
struct CameraEntry {
    float yaw, distance, height, pitch;
};

// Each heroine framed head to waist in the top of the portrait screen, above the chat card, and
// seen a little from one side. The tall one is met higher, the petite one lower.
constexpr CameraEntry kCameraEntries[kHeroines] = {
    {-12.0f, 2.97f, 1.21f, 10.0f},
    {10.0f, 3.03f, 1.27f, 10.0f},
    {-8.0f, 2.9f, 1.13f, 10.0f},
};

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
        animator.states = {
            {kIdleState, 3.0f, true}, {kTextingState, 1.2f, true}, {kSurprisedState, 1.6f, false}};
        animator.defaultState = kIdleState;
    }

    out.cameraRig = &stage.addChild("CameraRig");
    out.camera = &out.cameraRig->addChild("Main Camera");
    out.camera->AddComponent<engine::Camera>();
    for (const CameraEntry& e : kCameraEntries) {
        const float yaw = e.yaw * 3.14159265f / 180.0f;
        out.cameraPositions.push_back(Vec3{e.distance * std::sin(yaw), e.height, e.distance * std::cos(yaw)});
        out.cameraRotations.push_back(engine::eulerDegrees(e.pitch, 180.0f + e.yaw, 0.0f));
    }

    using Feature = engine::SkyMaterial::Feature;
    out.skies = {
        &addSky(scene, {"Day", {86, 160, 235, 255}, {200, 230, 255, 255}, Feature::Sun}),
        &addSky(scene, {"Sunset", {92, 60, 140, 255}, {255, 160, 110, 255}, Feature::SunsetClouds}),
        &addSky(scene, {"Night", {12, 16, 48, 255}, {52, 60, 110, 255}, Feature::Stars}),
    };
    return out;
}
