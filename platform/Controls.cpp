#include "platform/Controls.h"

#include <algorithm>
#include <map>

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

bool PressRole(Engine& engine, const std::string& role) {
    if (role == "close") {
        if (engine.ads().overlay().placement.empty() || !engine.ads().overlay().canClose) return false;
        engine.ads().closeOverlay();
        return true;
    }
    GameObject* control = engine.role(role);
    if (!control || !CanPress(engine, *control)) return false;
    control->GetComponent<Button>()->press();
    return true;
}

std::vector<std::string> FocusableRoles(Engine& engine) {
    const AdOverlay overlay = engine.ads().overlay();
    if (!overlay.placement.empty())
        return overlay.canClose ? std::vector<std::string>{"close"} : std::vector<std::string>{};
    std::map<const GameObject*, const std::string*> roleOf;
    for (const auto& [name, object] : engine.scene().roles)
        if (object) roleOf[object] = &name;
    std::vector<std::string> out;
    forEachInTree(engine.sceneRoot(), [&](GameObject& o) {
        if (const auto it = roleOf.find(&o); it != roleOf.end() && CanPress(engine, o))
            out.push_back(*it->second);
    });
    return out;
}

void MoveFocus(Engine& engine, int step) {
    const std::vector<std::string> roles = FocusableRoles(engine);
    std::string& focus = engine.scene().focusedRole;
    if (roles.empty()) {
        focus.clear();
        return;
    }
    const auto n = static_cast<int>(roles.size());
    const auto it = std::find(roles.begin(), roles.end(), focus);
    const int at = it == roles.end() ? (step > 0 ? -1 : n) : static_cast<int>(it - roles.begin());
    focus = roles[static_cast<std::size_t>(((at + step) % n + n) % n)];
}

bool PressDefault(Engine& engine) {
    const std::vector<std::string> roles = FocusableRoles(engine);
    const std::string& focus = engine.scene().focusedRole;
    if (std::find(roles.begin(), roles.end(), focus) != roles.end()) return PressRole(engine, focus);
    if (!engine.ads().overlay().placement.empty()) return PressRole(engine, "close");
    for (const char* role : {"start", "next", "replay"})
        if (std::find(roles.begin(), roles.end(), role) != roles.end()) return PressRole(engine, role);
    return false;
}

}  // namespace engine
