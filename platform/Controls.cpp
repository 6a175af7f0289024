#include "platform/Controls.h"

#include <algorithm>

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

bool adShowing(Engine& engine) { return !engine.ads().overlay().placement.empty(); }

constexpr NamedKey kKeys[] = {
    {"back", Key::Escape}, {"enter", Key::Return}, {"space", Key::Space},
    {"1", Key::Alpha1},    {"2", Key::Alpha2},     {"left", Key::Left},
    {"right", Key::Right}, {"r", Key::R},          {"m", Key::M},
};

}  // namespace

bool CanPress(Engine& engine, const GameObject& control) {
    const auto* button = control.GetComponent<Button>();
    if (!button || !button->interactable || !control.activeInHierarchy() || control.destroyPending())
        return false;
    if (adShowing(engine)) return false;
    return !coveredByBlocker(engine, control);
}

bool PressRole(Engine& engine, const std::string& role) {
    if (role == "close" && adShowing(engine)) {
        if (!engine.ads().overlay().canClose) return false;
        engine.ads().closeOverlay();
        return true;
    }
    GameObject* control = engine.role(role);
    if (!control || !CanPress(engine, *control)) return false;
    control->GetComponent<Button>()->press();
    return true;
}

std::span<const NamedKey> KnownKeys() { return kKeys; }

std::optional<Key> KeyNamed(std::string_view name) {
    const auto it = std::find_if(std::begin(kKeys), std::end(kKeys),
                                 [name](const NamedKey& k) { return k.name == name; });
    if (it == std::end(kKeys)) return std::nullopt;
    return it->key;
}

void PressKey(Engine& engine, Key key) {
    switch (key) {
        case Key::Alpha1:
        case Key::Left:
            PressRole(engine, "top");
            break;
        case Key::Alpha2:
        case Key::Right:
            PressRole(engine, "bottom");
            break;
        case Key::Return:
        case Key::Space:
            if (adShowing(engine)) {
                PressRole(engine, "close");
                break;
            }
            // The first of these on offer: a panel's close control comes before what it covers.
            for (const char* role : {"close", "start", "next", "replay"})
                if (const GameObject* control = engine.role(role); control && CanPress(engine, *control)) {
                    PressRole(engine, role);
                    break;
                }
            break;
        case Key::R:
            PressRole(engine, "reward");
            break;
        // The back key quits on Android at any moment, an ad's too; Enter closes the ad.
        case Key::Escape:
        case Key::M:
            engine.pressKey(key);
            break;
    }
}

}  // namespace engine
