// The conversation runner alone, with no engine and no scene: every path of every level, played
// press by press and gone back on, and its answers checked against the game's own chat.
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "GameHarness.h"
#include "content/LevelEntry.h"
#include "conversation/ConversationRunner.h"
#include "support/LevelFiles.h"
#include "support/WinningPath.h"

namespace {

ConversationRunner ShippedRunner(int level, float meter = 0.5f) {
    return ConversationRunner(ShippedLevel(level), CatalogueEntry(level).openingLines, meter);
}

std::vector<AnswerButton> Offered(const WalkState& at) {
    std::vector<AnswerButton> out;
    if (!at.topLabel.empty()) out.push_back(AnswerButton::Top);
    if (!at.bottomLabel.empty()) out.push_back(AnswerButton::Bottom);
    return out;
}

struct Tally {
    int paths = 0, wins = 0;
};

// Plays every path on from here; answers the fewest presses to a win (INT_MAX: none), found by
// trying them all, so the runner's own shortest-way search is checked against it.
int PlayOn(ConversationRunner& runner, Tally& tally, const std::string& trail) {
    if (runner.ending()) {
        tally.paths += 1;
        tally.wins += runner.ending()->win;
        return runner.ending()->win ? 0 : INT_MAX;
    }
    const ConversationRunner::Moment before = runner.moment();
    const std::vector<TranscriptLine> said = runner.transcript();
    std::map<AnswerButton, int> toWin;
    for (const AnswerButton button : Offered(runner.position())) {
        const std::string here = trail + " " + PressName(button, button == AnswerButton::Top ? before.position.top
                                                                                                : before.position.bottom);
        SCOPED_TRACE(here);
        const std::optional<Turn> turn = runner.press(button);
        if (!turn) {
            ADD_FAILURE() << "no row";
            continue;
        }
        // Her line, then his reply if any, join the transcript at the press.
        const std::size_t grown = 1 + (turn->reply ? 1 : 0);
        EXPECT_EQ(runner.transcript().size(), said.size() + grown);
        EXPECT_EQ(runner.transcript()[said.size()], (TranscriptLine{TranscriptLine::From::Girl, turn->echo}));
        EXPECT_EQ(runner.meter(), turn->score ? MeterAfter(before.meter, *turn->score) : before.meter);
        EXPECT_GT(runner.meter(), 0.0f);
        EXPECT_LE(runner.meter(), 1.0f);
        if (turn->ending) {
            if (turn->reply)
                EXPECT_EQ(turn->ending->delay, 9.0f);
            else
                EXPECT_TRUE(turn->ending->delay == 8.0f || turn->ending->delay == 9.0f) << turn->ending->delay;
        } else {
            EXPECT_TRUE(turn->reply) << "a step that goes on has his reply";
            EXPECT_FALSE(Offered(runner.position()).empty()) << "a step that goes on offers an answer";
        }
        const int after = PlayOn(runner, tally, here);
        toWin[button] = after == INT_MAX ? INT_MAX : after + 1;
        runner.restore(before);
        EXPECT_EQ(runner.position(), before.position);
        EXPECT_EQ(runner.meter(), before.meter);
        EXPECT_EQ(runner.transcript(), said);
        EXPECT_FALSE(runner.ending());
    }
    int fewest = INT_MAX;
    for (const auto& [button, presses] : toWin) fewest = std::min(fewest, presses);
    const std::optional<AnswerButton> hinted = runner.winningAnswer();
    SCOPED_TRACE(trail);
    if (fewest == INT_MAX) {
        EXPECT_FALSE(hinted) << "no answer here can win";
    } else if (!hinted) {
        ADD_FAILURE() << "an answer can win in " << fewest << " presses, but none is named";
    } else {
        EXPECT_EQ(toWin[*hinted], fewest) << "the named answer is not on a shortest way to a win";
    }
    return fewest;
}

// The endings of every way through a level's file, counted by its steps alone.
void CountPaths(std::span<const ScriptStep> rows, int top, int bottom, bool bottomOffered, Tally& tally) {
    for (const AnswerButton button : {AnswerButton::Top, AnswerButton::Bottom}) {
        if (button == AnswerButton::Bottom && !bottomOffered) continue;
        const ScriptStep* row = FindStep(rows, button, button == AnswerButton::Top ? top : bottom);
        if (!row) continue;
        if (row->result.ends()) {
            tally.paths += 1;
            tally.wins += row->result.kind == StepResult::Kind::Win;
        } else if (row->result.kind == StepResult::Kind::SingleOption) {
            CountPaths(rows, row->result.nextTop, bottom, false, tally);
        } else {
            CountPaths(rows, row->result.nextTop, row->result.nextBottom, true, tally);
        }
    }
}

TEST(ConversationRunner, PlaysEveryPathOfEveryLevelAndGoesBackOnEachPress) {
    Tally all, written;
    for (int level = 0; level < kScriptedLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ConversationRunner runner = ShippedRunner(level);
        const auto& opening = runner.open();
        EXPECT_EQ(runner.transcript().size(), opening.size());
        Tally tally;
        EXPECT_NE(PlayOn(runner, tally, ""), INT_MAX) << "the level cannot be won";
        EXPECT_GT(tally.paths, tally.wins) << "the level cannot be lost";
        all.paths += tally.paths;
        all.wins += tally.wins;
        const CompiledLevel file = ShippedLevelFile(level);
        CountPaths(file.rows, 1, 2, !file.entry.bottomLabel.empty(), written);
    }
    EXPECT_EQ(all.paths, written.paths) << "the ways through the level files as they are now";
    EXPECT_EQ(all.wins, written.wins);
    EXPECT_GT(written.paths, written.wins);
}

TEST(ConversationRunner, MeterRule) {
    struct Case {
        float meter, progress, after;
    };
    for (const Case c : {Case{0.1f, -0.1f, 0.1f}, Case{0.5f, -0.1f, 0.4f}, Case{0.9f, 0.1f, 1.0f},
                         Case{0.95f, 0.1f, 0.95f}, Case{0.5f, 0.0f, 0.5f}, Case{1.0f, 0.1f, 1.0f}}) {
        EXPECT_FLOAT_EQ(MeterAfter(c.meter, c.progress), c.after) << c.meter << " " << c.progress;
    }
}

// The runner's transcript is the chat the game shows, bubble for bubble, on each level's
// shortest win.
TEST(ConversationRunner, TranscriptIsTheGamesChat) {
    for (int level = 0; level < kScriptedLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        GameHarness game;
        game.startLevel(level);
        ConversationRunner runner = ShippedRunner(level);
        runner.open();
        for (const std::string& press : WinningPath(level)) {
            game.wait(7);  // his reply brings the answers back at 6 s
            ASSERT_TRUE(game.tap(press));
            runner.press(press == "top" ? AnswerButton::Top : AnswerButton::Bottom);
        }
        game.wait(10);
        const auto shown = game.state()["chat"];
        ASSERT_EQ(shown.size(), runner.transcript().size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const TranscriptLine& line = runner.transcript()[i];
            EXPECT_EQ(shown[i]["from"], line.from == TranscriptLine::From::Girl ? "girl" : "boy") << i;
            EXPECT_EQ(shown[i]["text"], std::string(line.text)) << i;
        }
        EXPECT_TRUE(runner.ending() && runner.ending()->win);
        EXPECT_FLOAT_EQ(game.state()["meter"].get<float>(), runner.meter());
    }
}

}  // namespace
