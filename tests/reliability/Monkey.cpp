/*
 * Drives a headless game with text commands and judges the JSON state it reports. PlayCommands
 * builds a new Session, sends the commands in order and hands the states to one Checker, which
 * remembers the last win, level, coins and moment the player could act, so it judges changes as
 * well as values. MonkeyCommands makes such lists from a seed, and ShrinkFailure replays ever
 * shorter ones through PlayCommands.
 */
#include "Monkey.h"

#include <climits>
#include <cmath>
#include <random>

#include "app/Session.h"

namespace {

using nlohmann::json;

constexpr double kMaxStuckSeconds = 12.0;
constexpr double kCheckStep = 0.5;

struct NullAnalytics : engine::Analytics {
    void initialize() override {}
};

bool canAct(const json& s) {
    const auto& shown = s["shown"];
    return shown["left"] || shown["right"] || shown["no_thanks"] || shown["start"] || shown["lose"] ||
           (shown["reward"] && s["reward_interactable"]) || !s["ad_showing"].is_null() || s["quit"];
}

int stored(const json& s, const char* key) { return s["stored"].value(key, 0); }

class Checker {
public:
    std::optional<std::string> check(const json& s, bool afterLevelCommand) {
        const int state = s["game_state"];
        if (state != 0 && state != 2 && state != 4) return "game_state " + std::to_string(state);
        if (s["message_count"] != s["chat"].size()) return "message_count differs from the bubbles";
        if (s["scroll_top"].get<double>() != 150.0 * s["message_count"].get<double>())
            return "scroll_top is not 150 x message_count";
        const double meter = s["meter"];
        if (meter < 0 || meter > 1) return "meter out of [0, 1]";

        const bool win = s["shown"]["win"];
        const int level = stored(s, "Level"), coins = stored(s, "Coins");
        if (afterLevelCommand) {
            // A new scene runs at most its ad manager's banner check.
            if (s["sequences"] > 1) return "sequences of the old scene survived a load";
        } else {
            // The counter rises only on the check where the win screen appears: from 7 it must
            // read 8, and still 8 while the screen stays open. At INT_MAX it must hold, since
            // adding one would overflow.
            const int expected = (win && !lastWin_ && lastLevel_ != INT_MAX) ? lastLevel_ + 1 : lastLevel_;
            if (level != expected)
                return "level counter " + std::to_string(lastLevel_) + " -> " + std::to_string(level);
        }
        const bool newWin = win && !lastWin_;
        const int gained = coins - lastCoins_;
        if (gained < 0) return "coins went down";
        // 45 must come exactly as a win screen opens. 90 may come once per win, on a later check,
        // after which videoPaid_ rules out a second; both in one check, 135, count as a break.
        if (gained != (newWin ? 45 : 0) && !(gained == 90 && !newWin && !videoPaid_))
            return "coins rose by " + std::to_string(gained) + (newWin ? " as a win screen opened" : "");
        if (newWin) videoPaid_ = false;
        if (gained == 90) videoPaid_ = true;

        const double t = s["t"];
        if (canAct(s))
            lastActable_ = t;
        else if (t - lastActable_ > kMaxStuckSeconds)
            return "nothing to press for over 12 s";
        lastWin_ = win;
        lastLevel_ = level;
        lastCoins_ = coins;
        return std::nullopt;
    }
    // The counter may be set to anything by a tester's shortcut.
    void resetLevel(const json& s) {
        // lastCoins_ is left alone, so coins are still compared across a level command.
        lastLevel_ = stored(s, "Level");
        lastWin_ = false;
        videoPaid_ = true;  // until the next win
        lastActable_ = s["t"];
    }

private:
    bool lastWin_ = false;
    bool videoPaid_ = true;  // the current win's video has paid (or there is no win to pay for)
    int lastLevel_ = 0, lastCoins_ = 0;
    double lastActable_ = 0;
};

}  // namespace

// The same seed gives the same list with one standard library, but another may map the generator's
// numbers to ranges differently.
std::vector<std::string> MonkeyCommands(std::uint32_t seed, std::size_t count) {
    std::mt19937 rng(seed);
    const char* roles[] = {"start", "top", "bottom", "reward", "next", "replay", "close"};
    std::vector<std::string> out;
    for (std::size_t i = 0; i < count; ++i) {
        const int kind = std::uniform_int_distribution<int>(0, 99)(rng);
        if (kind < 55) {
            out.push_back(std::string("tap ") + roles[std::uniform_int_distribution<int>(0, 6)(rng)]);
        } else if (kind < 90) {
            const double choices[] = {0, 0.001, 1.0 / 120, 0.1, 0.5, 1, 2.5, 6, 9, 15};
            // to_string keeps six decimals, so 1/120 is sent as 0.008333.
            out.push_back("wait " + std::to_string(choices[std::uniform_int_distribution<int>(0, 9)(rng)]));
        } else if (kind < 95) {
            out.push_back("key back");
        } else {
            out.push_back("level " + std::to_string(std::uniform_int_distribution<int>(0, 40)(rng)));
        }
    }
    return out;
}

std::optional<MonkeyFailure> PlayCommands(const std::vector<std::string>& commands) {
    // The session holds pointers to these two, so they are declared first and outlive it.
    engine::MemorySettingsStore store;
    NullAnalytics analytics;
    SessionConfig config;
    config.store = &store;
    config.analytics = &analytics;
    Session session(config);
    Checker checker;
    checker.resetLevel(session.command("state"));
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const std::string& c = commands[i];
        std::optional<std::string> broken;
        if (c.rfind("wait ", 0) == 0) {
            // Long waits are checked every half second, so a stretch with nothing to press is seen.
            double left = std::stod(c.substr(5));
            // A wait of 0 still runs and is checked once; 2.5 becomes five chunks of 0.5. The 1e-9
            // keeps a rounding remnant from adding another chunk.
            do {
                const double chunk = std::min(left, kCheckStep);
                session.command("wait " + std::to_string(chunk));
                left -= chunk;
                broken = checker.check(session.command("state"), false);
            } while (!broken && left > 1e-9);
        } else {
            session.command(c);
            const json s = session.command("state");
            const bool level = c.rfind("level ", 0) == 0;
            broken = checker.check(s, level);
            // Resetting must follow the check, which would otherwise overwrite lastWin_ and
            // measure the stuck time from the new start.
            if (level) checker.resetLevel(s);
        }
        if (broken) return MonkeyFailure{i, *broken};
    }
    return std::nullopt;
}

// Cuts everything after the failing command, then tries to drop runs of half the list, a quarter
// and so on down to single commands. 300 commands give runs of 150, 75, 37, 18, 9, 4, 2 and 1.
std::vector<std::string> ShrinkFailure(std::vector<std::string> commands) {
    if (auto f = PlayCommands(commands)) commands.resize(f->commandIndex + 1);
    // Remove ever smaller runs of commands while the failure stays.
    for (std::size_t run = std::max<std::size_t>(commands.size() / 2, 1); run >= 1; run /= 2) {
        for (std::size_t i = 0; i + run <= commands.size();) {
            auto shorter = commands;
            shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(i),
                          shorter.begin() + static_cast<std::ptrdiff_t>(i + run));
            // Any broken invariant counts, not just the first one found. After a cut i stays,
            // because the following commands have slid into its place; the list may even end
            // before i, which ends this pass.
            if (auto f = PlayCommands(shorter)) {
                shorter.resize(f->commandIndex + 1);
                commands = std::move(shorter);
            } else {
                i += run;
            }
        }
        if (run == 1) break;
    }
    return commands;
}
