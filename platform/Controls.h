// Pressing a control by its role, as a player would: one rule for the window, the keyboard,
// the headless driver and the tests.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class GameObject;
enum class Key;

// A control takes a press only when it is shown, its button is interactable, no ad covers
// the screen and no shown full-screen panel (Blocker) is drawn above it.
bool CanPress(Engine& engine, const GameObject& control);
// Presses the control of a role; false when the role is unknown or the press is ignored.
// "close" closes the ad on screen, or else presses the scene's own close control.
bool PressRole(Engine& engine, const std::string& role);

// Every key the game knows, by the name the driver gives it.
struct NamedKey {
    std::string_view name;
    Key key;
};
std::span<const NamedKey> KnownKeys();
std::optional<Key> KeyNamed(std::string_view name);
// A key going down, as the window and the driver hand it over: answer and result keys press
// their roles at once; the back key and M reach the game as keys down in the next frame.
void PressKey(Engine& engine, Key key);

}  // namespace engine
