// The player's window placement, kept between runs in the settings store beside the game's
// values, under keys of its own.
#pragma once

#include <optional>

#include "backends/sdl/Window.h"

namespace engine {
class SettingsStore;
}

std::optional<WindowPlacement> RememberedPlacement(engine::SettingsStore& store);
void RememberPlacement(engine::SettingsStore& store, const WindowPlacement& placement);
