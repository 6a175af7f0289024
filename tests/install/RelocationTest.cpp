// The installed tree moved elsewhere still plays, with every asset found: it reads nothing from
// where it was built or first installed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/WinningPath.h"

namespace fs = std::filesystem;

namespace {

struct Played {
    int status;
    std::vector<nlohmann::json> answers;
    std::string errors;
};

Played play(const std::string& command, const fs::path& errors) {
    Played r{0, {}, {}};
    FILE* p = popen((command + " 2>" + errors.string()).c_str(), "r");
    std::array<char, 65536> line{};
    while (fgets(line.data(), line.size(), p)) r.answers.push_back(nlohmann::json::parse(line.data()));
    r.status = WEXITSTATUS(pclose(p));
    std::ifstream in(errors);
    r.errors.assign(std::istreambuf_iterator<char>(in), {});
    return r;
}

std::string winningScript(int level, const fs::path& shot) {
    std::string script = "wait 3.1\nlevel " + std::to_string(level) + "\ntap start\nwait 2\n";
    for (const auto& press : WinningPath(level)) script += "tap " + press + "\nwait 6\n";
    return script + "wait 3\nshot " + shot.string() + "\nquit\n";
}

class Relocation : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(::testing::TempDir()) / ("relocation-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        const std::string install = std::string(CMAKE_COMMAND) +
                                    " --install " TWO_REPLIES_BUILD_DIR " --prefix " +
                                    (root / "first").string() + " >" + (root / "install.log").string();
        ASSERT_EQ(std::system(install.c_str()), 0);
        fs::rename(root / "first", root / "moved");
    }
    void TearDown() override { fs::remove_all(root); }

    // Wins a level from the moved copy and from the build, and checks that the moved copy warned
    // of nothing and drew the win screen exactly as the build does.
    void winFromMovedCopy(const std::string& mode) {
        {
            std::ofstream(root / "moved.txt") << winningScript(kLevel, root / "moved.png");
            std::ofstream(root / "built.txt") << winningScript(kLevel, root / "built.png");
        }
        // In the window, the display's client libraries keep blocks of their own, which the leak
        // checker of a sanitizer build would count against the game (as in the window tests).
        const std::string env = mode == "--headless" ? "" : "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" ";
        const auto game = [&](const std::string& binary, const std::string& name) {
            return play(env + binary + " " + mode + " --data-dir " + (root / (name + "-data")).string() +
                            " <" + (root / (name + ".txt")).string(),
                        root / (name + "-errors.txt"));
        };
        const Played built = game(TWO_REPLIES_BINARY, "built");
        const Played r = game((root / "moved/bin/two-replies").string(), "moved");
        ASSERT_EQ(built.status, 0) << built.errors;
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(r.errors, "");
        ASSERT_FALSE(r.answers.empty());
        for (const auto& answer : r.answers) {
            EXPECT_FALSE(answer.contains("error")) << answer.dump();
            if (answer.contains("log")) {
                EXPECT_EQ(answer["log"], nlohmann::json::array()) << answer["log"].dump();
            }
        }
        const nlohmann::json& last = r.answers.back();
        EXPECT_EQ(last["shown"]["win"], true);
        EXPECT_EQ(last["stored"]["Level"], kLevel + 1);
        EXPECT_EQ(bytes(root / "moved.png"), bytes(root / "built.png"));
    }

    static std::string bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    static constexpr int kLevel = 6;
    fs::path root;
};

TEST_F(Relocation, HeadlessWinsALevelAndDrawsIt) {
    winFromMovedCopy("--headless");
}

// The window also plays the sounds and the music, so every sound file is read.
TEST_F(Relocation, WindowWinsALevelWithItsSounds) {
    winFromMovedCopy("--script - --fps 10");
}

TEST_F(Relocation, InstallsTheUsualLayout) {
    for (const char* file :
         {"bin/two-replies", "share/two-replies/fonts/NotoSans-Regular.ttf",
          "share/two-replies/fonts/NotoColorEmoji.ttf", "share/two-replies/fonts/fonts-noto-core.copyright",
          "share/two-replies/fonts/NotoSansArabic-Regular-cut.ttf",
          "share/two-replies/fonts/NotoSansCJKjp-Bold-cut.otf", "share/two-replies/fonts/fonts-noto-cjk.copyright",
          "share/two-replies/sounds/music.ogg", "share/two-replies/ui/logo.png",
          "share/two-replies/avatars/avatar17.png",
          "share/applications/" TWO_REPLIES_APP_ID ".desktop",
          "share/metainfo/" TWO_REPLIES_APP_ID ".metainfo.xml",
          "share/icons/hicolor/48x48/apps/" TWO_REPLIES_APP_ID ".png",
          "share/icons/hicolor/256x256/apps/" TWO_REPLIES_APP_ID ".png",
          "share/icons/hicolor/512x512/apps/" TWO_REPLIES_APP_ID ".png", "share/man/man6/two-replies.6.gz",
          "share/doc/two-replies/CREDITS.md", "share/doc/two-replies/copyright"})
        EXPECT_TRUE(fs::is_regular_file(root / "moved" / file)) << file;
}

// Software centres, menus, whatis and man show the game's description in the player's language: each
// language's manual page, desktop entry lines and AppStream summary are there, and not the English.
TEST_F(Relocation, DescribesTheGameInEveryLanguage) {
    const auto read = [](const fs::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const fs::path share = root / "moved" / "share";
    const auto nameLine = [](const fs::path& page) {
        std::string text;
        if (FILE* unzip = popen(("gzip -dc '" + page.string() + "'").c_str(), "r")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, unzip)) > 0;) text.append(buffer, n);
            pclose(unzip);
        }
        const std::size_t at = text.find(".SH NAME\n");
        return at == std::string::npos ? std::string() : text.substr(at + 9, text.find('\n', at + 9) - at - 9);
    };
    const std::string english = nameLine(share / "man/man6/two-replies.6.gz");
    EXPECT_EQ(english, "two\\-replies \\- a texting game: pick one of two replies");
    const std::string desktop = read(share / "applications" / TWO_REPLIES_APP_ID ".desktop");
    const std::string metainfo = read(share / "metainfo" / TWO_REPLIES_APP_ID ".metainfo.xml");
    for (const std::string language : {"es", "pt_BR", "de", "fr"}) {
        const std::string name = nameLine(share / "man" / language / "man6/two-replies.6.gz");
        EXPECT_TRUE(name.starts_with("two\\-replies \\- ") && name != english) << language << ": " << name;
        for (const std::string key : {"Name", "GenericName", "Comment", "Keywords"})
            EXPECT_NE(desktop.find("\n" + key + "[" + language + "]="), std::string::npos) << language << " " << key;
        for (const std::string tag : {"name", "summary"})
            EXPECT_NE(metainfo.find("<" + tag + " xml:lang=\"" + language + "\">"), std::string::npos)
                << language << " " << tag;
    }
}

}  // namespace

// A moved copy with part of its data gone or replaced refuses at once with one line naming the
// folder, or, for a picture that is not a regular file, plays with one warning: nothing blocks.
TEST_F(Relocation, ABrokenInstallRefusesWithOneLineOrWarnsOnce) {
    const fs::path share = root / "moved/share/two-replies";
    struct Broken {
        const char* name;
        void (*breakIt)(const fs::path& share);
        int status;
        const char* says;  // on standard error, or in the log
    };
    const Broken cases[] = {
        {"share/ missing", [](const fs::path& s) { fs::remove_all(s); }, 1, "is incomplete (fonts/NotoSans-Regular.ttf"},
        {"fonts missing", [](const fs::path& s) { fs::remove_all(s / "fonts"); }, 1,
         "is incomplete (fonts/NotoSans-Regular.ttf"},
        {"a named pipe as the logo",
         [](const fs::path& s) {
             fs::remove(s / "ui/logo.png");
             ASSERT_EQ(mkfifo((s / "ui/logo.png").c_str(), 0644), 0);
         },
         0, "ui/logo.png: it is not a regular file"},
        // libpng's own reason, in the game's warning and not on standard error beside it.
        {"a damaged logo",
         [](const fs::path& s) {
             std::fstream png(s / "ui/logo.png", std::ios::in | std::ios::out | std::ios::binary);
             png.seekp(8 + 8 + 13);  // the signature, IHDR's length and type, its data: its checksum
             png.put('\xff');
         },
         0, "ui/logo.png: IHDR: CRC error"},
    };
    for (const Broken& broken : cases) {
        fs::remove_all(root / "moved");
        const std::string install = std::string(CMAKE_COMMAND) + " --install " TWO_REPLIES_BUILD_DIR " --prefix " +
                                    (root / "moved").string() + " >" + (root / "install.log").string();
        ASSERT_EQ(std::system(install.c_str()), 0);
        broken.breakIt(share);
        std::ofstream(root / "broken.txt") << "wait 4\nstate\nquit\n";
        const Played r = play("ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " + (root / "moved/bin/two-replies").string() +
                                  " --script - --data-dir " + (root / "broken-data").string() + " <" +
                                  (root / "broken.txt").string(),
                              root / "broken-errors.txt");
        EXPECT_EQ(r.status, broken.status) << broken.name << ": " << r.errors;
        if (broken.status != 0) {
            EXPECT_TRUE(r.answers.empty()) << broken.name;
            EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << broken.name << ": " << r.errors;
            EXPECT_NE(r.errors.find("\"" + share.string() + "\" " + broken.says), std::string::npos)
                << broken.name << ": " << r.errors;
            EXPECT_FALSE(fs::exists(root / "broken-data")) << broken.name << ": nothing is made";
            continue;
        }
        ASSERT_FALSE(r.answers.empty()) << broken.name << ": " << r.errors;
        std::string log;
        int naming = 0;
        for (const auto& answer : r.answers)
            if (answer.contains("log")) {
                log += answer["log"].dump();
                for (const auto& line : answer["log"])
                    naming += line["text"].get<std::string>().find("ui/logo.png") != std::string::npos;
            }
        EXPECT_NE(log.find(broken.says), std::string::npos) << broken.name << ": " << log;
        EXPECT_EQ(naming, 1) << broken.name << ": one warning: " << log;
        EXPECT_EQ(r.errors, "") << broken.name << ": nothing of a library's own on standard error";
    }
}
