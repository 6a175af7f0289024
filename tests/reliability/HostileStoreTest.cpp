// The real game on damaged and hostile data folders: one warning, the damage kept, and play goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "support/ChildGame.h"
#include "support/WinningPath.h"
#include "unit/SqliteTestSupport.h"

namespace fs = std::filesystem;

namespace {

fs::path freshDir(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("two-replies-hostile-" + name + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string randomBytes(std::size_t n) {
    std::mt19937 rng(7);
    std::string out(n, '\0');
    for (auto& c : out) c = static_cast<char>(rng());
    return out;
}

// Runs the binary with no input and gives its exit status and all it wrote, standard error included.
std::pair<int, std::string> runToEnd(const std::string& arguments) {
    FILE* p = popen((std::string(TWO_REPLIES_BINARY) + " " + arguments + " </dev/null 2>&1").c_str(), "r");
    std::string out;
    for (int c; (c = std::fgetc(p)) != EOF;) out.push_back(static_cast<char>(c));
    return {WEXITSTATUS(pclose(p)), out};
}

int warningsAbout(const nlohmann::json& log, const std::string& needle) {
    int n = 0;
    for (const auto& line : log)
        n += line["level"] == "warning" && line["text"].get<std::string>().find(needle) != std::string::npos;
    return n;
}

// Plays the opening of level 0 and says whether the first answers came up.
bool plays(ChildGame& game) {
    game.send("wait 3.1");
    game.send("tap start");
    game.send("wait 2");
    return game.send("state")["shown"]["left"] == true;
}

}  // namespace

TEST(HostileStore, DamagedFilesAreMovedAsideWithOneWarningAndTheGamePlays) {
    const fs::path sqliteOfAnotherProgram = freshDir("foreign-src") / "other.db";
    ASSERT_EQ(
        std::system(
            ("sqlite3 " + sqliteOfAnotherProgram.string() +
             " 'create table notes(id integer primary key, body text); insert into notes(body) values(1);'")
                .c_str()),
        0);
    std::ifstream foreignFile(sqliteOfAnotherProgram, std::ios::binary);
    const std::string foreign((std::istreambuf_iterator<char>(foreignFile)),
                              std::istreambuf_iterator<char>());
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"random", randomBytes(8192)},
        {"truncated", std::string("SQLite format 3\0", 16) + randomBytes(100)},
        {"foreign", foreign},
    };
    for (const auto& [name, bytes] : cases) {
        const fs::path dir = freshDir(name);
        writeFile(dir / "settings.db", bytes);
        ChildGame game({"--headless", "--data-dir", dir.string()});
        const auto first = game.send("state");
        EXPECT_EQ(warningsAbout(first["log"], "settings.db"), 1) << name << ": " << first["log"].dump();
        EXPECT_TRUE(plays(game)) << name;
        game.send("quit");
        int kept = 0;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().rfind("settings.db.damaged-", 0) == 0) {
                std::ifstream f(entry.path(), std::ios::binary);
                kept += std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()) ==
                        bytes;
            }
        EXPECT_EQ(kept, 1) << name << ": the damaged file is kept as it was";
    }
}

TEST(HostileStore, ADirectoryInThePlaceOfTheFileIsMovedAside) {
    const fs::path dir = freshDir("dir");
    fs::create_directories(dir / "settings.db" / "inner");
    ChildGame game({"--headless", "--data-dir", dir.string()});
    EXPECT_EQ(warningsAbout(game.send("state")["log"], "settings.db"), 1);
    EXPECT_TRUE(plays(game));
    game.send("quit");
}

TEST(HostileStore, AReadOnlyFolderStillPlaysFromMemory) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run the game as another user";
    const fs::path dir = freshDir("readonly");
    {
        ChildGame seed({"--headless", "--data-dir", dir.string()});
        seed.send("level 5");
        seed.send("quit");
    }
    chmod((dir / "settings.db").c_str(), 0644);  // readable by the other user, as a player's own file is
    chmod(dir.c_str(), 0555);
    // The other user must reach the game and its data folder, which a private checkout (a folder only
    // its owner may enter) hides: it runs a copy where anyone may read it.
    const fs::path game = freshDir("readonly-game");
    fs::permissions(game, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    fs::copy_file(TWO_REPLIES_BINARY, game / "two-replies");
    fs::copy(fs::path(TWO_REPLIES_BINARY).parent_path() / "share", game / "share", fs::copy_options::recursive);
    const std::string cmd =
        "printf 'state\\nlevel 9\\nquit\\n' | setpriv --reuid=nobody --regid=nogroup --clear-groups " +
        (game / "two-replies").string() + " --headless --data-dir " + dir.string();
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    for (int c; (c = std::fgetc(p)) != EOF;) out.push_back(static_cast<char>(c));
    const int status = pclose(p);
    fs::remove_all(game);
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    const auto firstState = nlohmann::json::parse(out.substr(0, out.find('\n')));
    EXPECT_EQ(firstState["stored"].value("Level", -1), 5) << "seeded from the file it can read";
    EXPECT_EQ(warningsAbout(firstState["log"], "cannot be written"), 1) << firstState["log"].dump();
    chmod(dir.c_str(), 0755);
    ChildGame after({"--headless", "--data-dir", dir.string()});
    EXPECT_EQ(after.send("state")["stored"]["Level"], 5) << "nothing stored was lost";
    after.send("quit");
}

TEST(HostileStore, ASecondCopyIsRefusedUntilTheFirstIsKilled) {
    const fs::path dir = freshDir("two-copies");
    ChildGame first({"--headless", "--data-dir", dir.string()});
    first.send("level 5");
    first.send("state");
    const auto before = FolderContents(dir);

    const auto [status, said] = runToEnd("--headless --data-dir " + dir.string());
    EXPECT_EQ(status, 1);
    EXPECT_EQ(said, "two-replies: Two Replies is already running with the data folder \"" + dir.string() +
                        "\". Close it before starting the game again.\n");
    EXPECT_EQ(FolderContents(dir), before) << "the second copy touched the folder";

    first.kill();
    ChildGame next({"--headless", "--data-dir", dir.string()});
    const auto state = next.send("state");
    EXPECT_EQ(state["stored"]["Level"], 5);
    EXPECT_EQ(warningsAbout(state["log"], "settings.db"), 0) << state["log"].dump();
    next.send("quit");
}

// The player deletes the settings file to start again, after a copy of the game was killed.
TEST(HostileStore, AJournalWithoutItsFileIsMovedAsideAndTheFreshGameCountsFromZero) {
    const fs::path dir = freshDir("orphan");
    {
        ChildGame killed({"--headless", "--data-dir", dir.string()});
        killed.send("level 2");
        killed.kill();
    }
    ASSERT_TRUE(fs::exists(dir / "settings.db-wal"));
    fs::remove(dir / "settings.db");

    {
        ChildGame game({"--headless", "--data-dir", dir.string()});
        const auto first = game.send("state");
        EXPECT_EQ(warningsAbout(first["log"], "settings.db-wal\" with no settings file beside it"), 1)
            << first["log"].dump();
        EXPECT_EQ(first["labels"]["start_level"], "Level 0");
        EXPECT_EQ(first["stored"].value("Level", 0), 0);
        game.send("wait 3.1");
        game.send("tap start");
        game.send("wait 2");
        for (const auto& press : WinningPath(0)) {
            game.send("tap " + press);
            game.send("wait 6");
        }
        game.send("wait 4");
        EXPECT_EQ(game.send("state")["stored"]["Level"], 1);
        game.send("quit");
    }  // the game has ended
    EXPECT_EQ(IntegrityOf(dir / "settings.db"), "ok");
}

// Damage that leaves the values readable: the player goes on from where they were.
TEST(HostileStore, AReadableDamagedFileIsMovedAsideAndItsProgressKept) {
    const std::pair<const char*, std::function<void(const fs::path&)>> cases[] = {
        // The key index is the third page of a file the game made.
        {"zeroed-index", [](const fs::path& file) { Overwrite(file, 2 * 4096, std::string(4096, '\0')); }},
        {"cut-into-the-index", [](const fs::path& file) { fs::resize_file(file, 8193); }},
        {"flipped-freelist-byte", [](const fs::path& file) { Overwrite(file, 36, "\x01"); }},
    };
    for (const auto& [name, damage] : cases) {
        const fs::path dir = freshDir(name);
        {
            ChildGame seed({"--headless", "--data-dir", dir.string()});
            seed.send("level 5");
            seed.send("quit");
        }
        damage(dir / "settings.db");
        ChildGame game({"--headless", "--data-dir", dir.string()});
        const auto first = game.send("state");
        EXPECT_EQ(warningsAbout(first["log"], "a new file keeps what it still held"), 1)
            << name << ": " << first["log"].dump();
        EXPECT_EQ(first["labels"]["start_level"], "Level 5") << name;
        EXPECT_EQ(first["stored"]["Level"], 5) << name;
        game.send("quit");
    }
}
