// The binary's options, run as a player or a tool would run it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Result {
    int status;
    std::string out;
};

Result run(const std::string& args, const std::string& input = "") {
    const std::string cmd = "printf '" + input + "' | " TWO_REPLIES_BINARY " " + args + " 2>&1";
    Result r{0, {}};
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    for (std::size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) r.out.append(buf.data(), n);
    r.status = WEXITSTATUS(pclose(p));
    return r;
}

}  // namespace

TEST(CommandLine, BadOptionsPrintOneLineAndExitTwo) {
    const std::pair<const char*, const char*> cases[] = {
        {"--bogus", "two-replies: unknown option '--bogus' (see --help)\n"},
        {"--fps 0", "two-replies: bad value '0' for --fps (see --help)\n"},
        {"--platform pc", "two-replies: bad value 'pc' for --platform (see --help)\n"},
        {"--ads lots", "two-replies: bad value 'lots' for --ads (see --help)\n"},
        {"--seed -3", "two-replies: bad value '-3' for --seed (see --help)\n"},
        {"--map 18", "two-replies: bad value '18' for --map (see --help)\n"},
        {"--data-dir", "two-replies: option --data-dir needs a value (see --help)\n"},
    };
    for (const auto& [args, line] : cases) {
        const Result r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, line) << args;
    }
}

TEST(CommandLine, HelpListsEveryOptionAndVersionPrintsIt) {
    const Result help = run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--headless", "--script", "--data-dir", "--platform", "--seed", "--fps", "--ads",
                               "--window-size", "--check-content", "--map", "--version", "--help"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    const Result version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("two-replies ", 0), 0u);
}

TEST(CommandLine, HeadlessAnswersOneJsonLinePerCommandAndKeepsProgress) {
    // A folder of this run's own: one running game owns a data folder, and other runs may be going.
    const std::string dir = ::testing::TempDir() + "cli-data-" + std::to_string(getpid());
    const Result first = run("--headless --data-dir " + dir, "level 4\\nstate\\n");
    EXPECT_EQ(first.status, 0);
    EXPECT_NE(first.out.find("{\"ok\":\"level 4\"}\n"), std::string::npos);
    const Result second = run("--headless --data-dir " + dir, "quit\\n");
    EXPECT_NE(second.out.find("\"Level\":4"), std::string::npos) << second.out;
    std::filesystem::remove_all(dir);
}
