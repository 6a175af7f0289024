// A monkey player: random commands from a seed against the headless game, with the
// invariants that promise no player is ever stuck and nothing stored is ever lost.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct MonkeyFailure {
    std::size_t commandIndex;  // the command after which an invariant broke
    std::string what;
};

// Plays the commands on a fresh game; the first broken invariant, if any.
std::optional<MonkeyFailure> PlayCommands(const std::vector<std::string>& commands);

// The random commands of a seed.
std::vector<std::string> MonkeyCommands(std::uint32_t seed, std::size_t count);

// The shortest list found (by removing commands) that still fails.
std::vector<std::string> ShrinkFailure(std::vector<std::string> commands);
