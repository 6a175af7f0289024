#include "platform/Controls.h"

#include "platform/Engine.h"
#include "platform/Ui.h"

namespace engine {

namespace {

bool isAncestor(const GameObject& maybeAncestor, const GameObject& object) {
    for (const GameObject* o = object.parent(); o; o = o->parent())
        if (o == &maybeAncestor) return true;
    return false;
}

// Whether a shown Blocker comes after the control in drawing order (depth first, parents
// first), so that it is drawn over it.
bool coveredByBlocker(Engine& engine, const GameObject& control) {
    bool passedControl = false, covered = false;
    forEachInTree(engine.sceneRoot(), [&](GameObject& o) {
        if (&o == &control) passedControl = true;
        if (covered || !passedControl || &o == &control) return;
        if (o.GetComponent<Blocker>() && o.activeInHierarchy() && !isAncestor(o, control)) covered = true;
    });
    return covered;
}

}  // namespace

bool CanPress(Engine& engine, const GameObject& control) {
    const auto* button = control.GetComponent<Button>();
    if (!button || !button->interactable || !control.activeInHierarchy() || control.destroyPending())
        return false;
    if (!engine.ads().overlay().placement.empty()) return false;
    return !coveredByBlocker(engine, control);
}

bool PressRole(Engine& engine, Role role) {
    if (role == Role::Close) {
        if (engine.ads().overlay().placement.empty() || !engine.ads().overlay().canClose) return false;
        engine.ads().closeOverlay();
        return true;
    }
    GameObject* control = engine.role(role);
    if (!control || !CanPress(engine, *control)) return false;
    control->GetComponent<Button>()->press();
    return true;
}

}  // namespace engine
