// Plays the real binary at random and kills it at random moments; nothing stored may be lost.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

#include "Monkey.h"
#include "support/ChildGame.h"

TEST(Kill, NothingStoredIsLostWhenTheGameIsKilledAtRandom) {
    const char* env = std::getenv("KILL_ROUNDS");
    const int rounds = env ? std::atoi(env) : 30;
    const auto dir =
        std::filesystem::temp_directory_path() / ("two-replies-kill-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::mt19937 rng(2024);
    nlohmann::json before = nlohmann::json::object();
    int lost = 0;
    for (int round = 0; round < rounds; ++round) {
        ChildGame game({"--headless", "--data-dir", dir.string()});
        const nlohmann::json now = game.send("state")["stored"];
        for (const auto& [key, value] : before.items())
            if (now.value(key, 0) < value.get<int>()) ++lost;
        const auto commands = MonkeyCommands(static_cast<std::uint32_t>(rng()), 20 + rng() % 60);
        for (const auto& c : commands) {
            if (c.rfind("level", 0) == 0) continue;  // the counter must only rise here
            game.send(c);
        }
        before = game.send("state")["stored"];
        // Killed while it plays on: the commands are sent, their answers never read.
        for (const auto& c : MonkeyCommands(static_cast<std::uint32_t>(rng()), 10))
            if (c.rfind("level", 0) != 0) game.post(c);
        game.kill();
    }
    std::filesystem::remove_all(dir);
    std::printf("kill: %d kills survived, %d values lost\n", rounds, lost);
    EXPECT_EQ(lost, 0);
}
