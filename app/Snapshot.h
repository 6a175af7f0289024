// The driver's view of the game: what a player would see and hear, as one JSON object.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

nlohmann::json TakeSnapshot(engine::Engine& engine);
