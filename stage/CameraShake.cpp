#include "stage/CameraShake.h"

#include "platform/Engine.h"

void CameraShake::Awake() {
    if (!camTransform || camTransform->destroyPending()) camTransform = &gameObject();
}

void CameraShake::OnEnable() { originalPos = camTransform->localPosition; }

void CameraShake::Update() {
    auto& e = engine();
    if (shakeDuration > 0) {
        camTransform->localPosition = originalPos + e.insideUnitSphere() * shakeAmount;
        shakeDuration -= e.deltaTime() * decreaseFactor;
    } else {
        shakeDuration = 0.0f;
        camTransform->localPosition = originalPos;
    }
}
