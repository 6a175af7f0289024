/*
 * Plays seeds 1, 2, 3 and so on through the monkey player and stops at the first broken invariant,
 * printing the seed and a shrunk command list that replays it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Monkey.h"

namespace {

// Text that does not start with a number reads as 0, not as the fallback.
std::size_t envOr(const char* name, std::size_t fallback) {
    const char* v = std::getenv(name);
    return v ? static_cast<std::size_t>(std::strtoull(v, nullptr, 10)) : fallback;
}

}  // namespace

// Short form by default; scripts/reliability sets the long one.
TEST(Monkey, RandomPlayKeepsEveryInvariant) {
    const std::size_t seeds = envOr("MONKEY_SEEDS", 6);
    const std::size_t commands = envOr("MONKEY_COMMANDS", 600);
    std::size_t played = 0;
    for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
        const auto list = MonkeyCommands(seed, commands);
        if (const auto failure = PlayCommands(list)) {
            std::string repro;
            // The command index printed below belongs to the full list, not to this shortened one.
            for (const auto& c : ShrinkFailure(list)) repro += "  " + c + "\n";
            FAIL() << "seed " << seed << ": " << failure->what << " after command " << failure->commandIndex
                   << "\nshortest reproduction:\n" << repro;
        }
        played += list.size();
    }
    RecordProperty("commands_played", static_cast<int>(played));
    std::printf("monkey: %zu seeds, %zu commands, no invariant broken\n", seeds, played);
}
