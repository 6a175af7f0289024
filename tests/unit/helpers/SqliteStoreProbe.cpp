// Opens the settings store in a data folder, applies the sets named on the command line and
// prints what it saw, for tests that must run the store as another user.
// Usage: sqlite_store_probe <dataDir> [<key> <value>]...
#include <cstdio>
#include <string>

#include "backends/sqlite/SqliteSettingsStore.h"
#include "tests/unit/SqliteStoreReport.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: %s <dataDir> [<key> <value>]...\n", argv[0]);
        return 2;
    }
    engine::Log log;
    log.collect = true;
    auto store = OpenSettingsStore(argv[1], log);
    for (int arg = 2; arg < argc; arg += 2) store->setInt(argv[arg], std::stoi(argv[arg + 1]));
    std::fputs(FormatStoreReport(log.takeCollected(), store->all()).c_str(), stdout);
    return 0;
}
