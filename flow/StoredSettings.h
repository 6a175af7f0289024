// Reading stored counters and the player's choices, so a damaged store never misleads the game.
#pragma once

#include <string>

namespace engine {
class Engine;
}

// The stored integer under key; a negative value (only a damaged or edited store holds one)
// reads as 0 with one warning.
int ReadStoredCount(engine::Engine& engine, const std::string& key);

// A stored choice among 0 .. count - 1; absent reads 0, and any other value (a damaged or edited
// store) reads 0 with one warning.
int ReadStoredChoice(engine::Engine& engine, const std::string& key, int count);

// A stored on/off switch: 1 on, 0 off, absent reads as whenAbsent; any other value (a damaged
// or edited store) reads as whenAbsent with one warning.
bool ReadStoredSwitch(engine::Engine& engine, const std::string& key, bool whenAbsent);
