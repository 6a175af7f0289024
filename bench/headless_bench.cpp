// The headless game's throughput: the eighteen conversations won through the driver.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "support/ChildGame.h"
#include "support/WinningPath.h"

namespace {

// One process, a fresh data folder, eighteen wins and their continues.
void BM_EighteenWinsThroughTheDriver(benchmark::State& state) {
    for (auto _ : state) {
        // Of this run's own: one running game owns a data folder.
        const auto dir =
            std::filesystem::temp_directory_path() / ("two-replies-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        ChildGame game({"--headless", "--ads", "nofill", "--data-dir", dir.string()});
        game.send("wait 3.1");
        for (int level = 0; level < 18; ++level) {
            game.send("tap start");
            game.send("wait 2");
            for (const auto& press : WinningPath(level)) {
                game.send("tap " + press);
                game.send("wait 6");
            }
            game.send("wait 4");
            game.send("tap next");
            game.send("wait 0.02");
        }
        if (game.send("quit")["stored"]["Level"] != 18) state.SkipWithError("not all eighteen were won");
    }
}
BENCHMARK(BM_EighteenWinsThroughTheDriver)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
