// Reading the stored counters the game relies on being non-negative.
#pragma once

#include <string>

namespace engine {
class Engine;
}

// The stored integer under key; a negative value (only a damaged or edited store holds one)
// reads as 0 with one warning.
int ReadStoredCount(engine::Engine& engine, const std::string& key);
