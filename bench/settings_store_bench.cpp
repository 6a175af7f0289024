// The settings store on the disk: one durable set, opening a store of the game's size, and the
// integrity check that opening runs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "backends/sqlite/SqliteHandle.h"
#include "backends/sqlite/SqliteSettingsStore.h"

namespace {

namespace fs = std::filesystem;

// A data folder of this process's own, holding the keys a player's store holds after some play.
class StoreFolder {
public:
    StoreFolder()
        : path_(fs::temp_directory_path() / ("two-replies-store-bench-" + std::to_string(getpid()))) {
        fs::remove_all(path_);
        engine::Log log;
        auto store = OpenSettingsStore(path_.string(), log);
        for (const char* key : {"EverPlayed", "SampleLevel", "Coins", "Level", "Sample"})
            store->setInt(key, 405);
    }
    ~StoreFolder() { fs::remove_all(path_); }
    StoreFolder(const StoreFolder&) = delete;
    StoreFolder& operator=(const StoreFolder&) = delete;
    std::string dir() const { return path_.string(); }
    std::string file() const { return (path_ / "settings.db").string(); }

private:
    fs::path path_;
};

void BM_DurableSet(benchmark::State& state) {
    const StoreFolder folder;
    engine::Log log;
    auto store = OpenSettingsStore(folder.dir(), log);
    int coins = 0;
    for (auto _ : state) store->setInt("Coins", coins += 45);
}
BENCHMARK(BM_DurableSet)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What the game pays at start-up, the closing checkpoint included.
void BM_OpenAndClose(benchmark::State& state) {
    const StoreFolder folder;
    engine::Log log;
    for (auto _ : state) benchmark::DoNotOptimize(OpenSettingsStore(folder.dir(), log));
}
BENCHMARK(BM_OpenAndClose)->Unit(benchmark::kMicrosecond)->UseRealTime();

void Check(benchmark::State& state, const char* pragma) {
    const StoreFolder folder;
    const SqliteDatabase db(folder.file(), SQLITE_OPEN_READONLY);
    for (auto _ : state) benchmark::DoNotOptimize(db.queryText(pragma));
}
BENCHMARK_CAPTURE(Check, IntegrityCheck, "PRAGMA integrity_check")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Check, QuickCheck, "PRAGMA quick_check")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
