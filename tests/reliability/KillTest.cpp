// Plays the real binary at random and kills it at random moments; nothing stored may be lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

#include "Monkey.h"

namespace {

// The game as a child process with its standard input and output on pipes.
class Child {
public:
    explicit Child(const std::string& dataDir) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            execl(TWO_REPLIES_BINARY, TWO_REPLIES_BINARY, "--headless", "--data-dir", dataDir.c_str(), nullptr);
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
    }
    ~Child() {
        if (to_) fclose(to_);
        if (from_) fclose(from_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    void post(const std::string& line) {
        std::fprintf(to_, "%s\n", line.c_str());
        std::fflush(to_);
    }
    nlohmann::json send(const std::string& line) {
        post(line);
        std::string answer;
        for (int c; (c = std::fgetc(from_)) != EOF && c != '\n';) answer.push_back(static_cast<char>(c));
        return nlohmann::json::parse(answer);
    }
    void kill() {
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

}  // namespace

TEST(Kill, NothingStoredIsLostWhenTheGameIsKilledAtRandom) {
    const char* env = std::getenv("KILL_ROUNDS");
    const int rounds = env ? std::atoi(env) : 30;
    const auto dir = std::filesystem::temp_directory_path() / ("two-replies-kill-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::mt19937 rng(2024);
    nlohmann::json before = nlohmann::json::object();
    int lost = 0;
    for (int round = 0; round < rounds; ++round) {
        Child game(dir.string());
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
