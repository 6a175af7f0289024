// Pressing a control by its role, as a player would: one rule for the window, the keyboard,
// the headless driver and the tests.
#pragma once

#include "platform/Roles.h"

namespace engine {

class Engine;
class GameObject;

// A control takes a press only when it is shown, its button is interactable, no ad covers
// the screen and no shown full-screen panel (Blocker) is drawn above it.
bool CanPress(Engine& engine, const GameObject& control);
// Presses the control of a role; false when the role is unknown or the press is ignored.
bool PressRole(Engine& engine, Role role);

}  // namespace engine
