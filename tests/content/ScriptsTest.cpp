// The game's rows: every shipped level's as its file has it now, and how a file's answers become rows
// (the tests' own fixtures, so that a writer may change the shipped words).
#include <gtest/gtest.h>

#include <cmath>

#include "content/ContentCheck.h"
#include "content/LevelEntry.h"
#include "support/LevelFiles.h"

namespace {
using enum AnswerButton;

const ScriptStep& Row(int level, AnswerButton button, int step) {
    const ScriptStep* row = FindStep(level, button, step);
    if (!row)
        throw std::runtime_error("no row for level " + std::to_string(level) + ", " +
                                 PressName(button, step));
    return *row;
}

// The game's rows are the file's, row for row, and the check finds the same endings in both.
TEST(Scripts, EveryLevelsRowsAndEndingsAreItsFiles) {
    for (int level = 0; level < kScriptedLevels; ++level) {
        SCOPED_TRACE(level);
        const CompiledLevel file = ShippedLevelFile(level);
        const LevelReport built = CheckLevel(ShippedLevel(level));
        const LevelReport written = CheckLevel(file.content());
        EXPECT_EQ(built.rows, file.rows.size());
        EXPECT_EQ(LevelScript(level).size(), file.rows.size());
        EXPECT_FALSE(built.wins.empty()) << "every level can be won";
        EXPECT_FALSE(built.losses.empty()) << "and lost";
        EXPECT_EQ(ListEndings(built.wins), ListEndings(written.wins));
        EXPECT_EQ(ListEndings(built.losses), ListEndings(written.losses));
        for (std::size_t i = 0; i < file.rows.size() && i < LevelScript(level).size(); ++i) {
            const ScriptStep& row = LevelScript(level)[i];
            const ScriptStep& expected = file.rows[i];
            SCOPED_TRACE(PressName(expected.button, expected.step));
            EXPECT_EQ(row.level, level);
            EXPECT_EQ(row.button, expected.button);
            EXPECT_EQ(row.step, expected.step);
            EXPECT_EQ(row.echo, expected.echo);
            EXPECT_EQ(row.reply, expected.reply);
            EXPECT_EQ(row.score, expected.score);
            EXPECT_EQ(row.result.kind, expected.result.kind);
            EXPECT_EQ(row.result.nextTop, expected.result.nextTop);
            EXPECT_EQ(row.result.nextBottom, expected.result.nextBottom);
            EXPECT_EQ(row.result.delay, expected.result.delay);
            EXPECT_EQ(row.topAnswer, expected.topAnswer);
            EXPECT_EQ(row.bottomAnswer, expected.bottomAnswer);
            EXPECT_EQ(row.noReplyCue, expected.noReplyCue);
        }
    }
}

TEST(Scripts, EndingsAsTheCheckListsThem) {
    const FixtureLevels fixtures({0, 5, 6});
    const std::tuple<int, std::size_t, const char*, const char*> cases[] = {
        {0, 10, "top 9", "bottom 6, bottom 8, bottom 10"},
        {5, 11, "top 11", "top 5 (delay 8), bottom 6, bottom 12 (delay 8)"},
        {6, 10, "top 9", "top 3, top 5, bottom 8, bottom 10"},
    };
    for (const auto& [level, rows, wins, losses] : cases) {
        SCOPED_TRACE(level);
        const LevelReport report = CheckLevel(ShippedLevel(level));
        EXPECT_EQ(report.rows, rows);
        EXPECT_EQ(ListEndings(report.wins), wins);
        EXPECT_EQ(ListEndings(report.losses), losses);
        for (const ScriptStep& row : LevelScript(level)) EXPECT_EQ(row.level, level);
    }
}

TEST(Scripts, LookupOutsideTheScripts) {
    for (int level = 0; level < kScriptedLevels; ++level) {
        const std::span<const ScriptStep> rows = LevelScript(level);
        for (const ScriptStep& row : rows) EXPECT_EQ(FindStep(level, row.button, row.step), &row);
        // One past the last step pair: no row.
        const int past = int(rows.size()) * 2 + 1;
        EXPECT_EQ(FindStep(level, Top, past), nullptr) << level;
        EXPECT_EQ(FindStep(level, Bottom, past + 1), nullptr) << level;
    }
    const FixtureLevels fixtures({5});
    EXPECT_EQ(FindStep(5, Bottom, 8), &LevelScript(5)[7]);
    EXPECT_EQ(FindStep(5, Top, 2), nullptr);  // a top row is on an odd step
    EXPECT_EQ(FindStep(18, Top, 1), nullptr);
    EXPECT_EQ(FindStep(-1, Top, 1), nullptr);
    EXPECT_TRUE(LevelScript(18).empty());
}

struct QuizRow {
    AnswerButton button;
    int step;
    std::string_view echo;
    std::string_view reply;
    std::string_view top;
    std::string_view bottom;
};

constexpr QuizRow kQuiz[] = {
    {Top, 1, "Sure thing!", "Right, question one:\nHow many planets \ncircle the Sun?", "12", "8"},
    {Bottom, 2, "Bring it on!", "Right, question one:\nHow many planets \ncircle the Sun?", "12", "8"},
    {Top, 3, "12", "No, that's not it", "", ""},
    {Bottom, 4, "8", "Right! \nNext question: \nName the biggest planet", "Mars", "Jupiter"},
    {Top, 5, "Mars", "Sorry, Mars is one \nof the smallest.", "", ""},
    {Bottom, 6, "Jupiter", "Right! \nNext question: \nName a ringed planet", "Saturn", "Venus"},
    {Top, 7, "Saturn", "Nice one! Last question:\nWhat circles the Earth?", "The Moon", "The Sun"},
    {Bottom, 8, "Venus", "No, Venus is a \nplanet without rings.", "", ""},
    {Top, 9, "The Moon", "Spot on! \nYou're a star!", "", ""},
    {Bottom, 10, "The Sun", "That's the \nwrong way round.", "", ""},
};

TEST(Scripts, AQuizsTextsAsWritten) {
    const FixtureLevels fixtures({6});
    for (const QuizRow& expected : kQuiz) {
        const ScriptStep& row = Row(6, expected.button, expected.step);
        SCOPED_TRACE(PressName(row.button, row.step));
        EXPECT_EQ(row.echo, expected.echo);
        EXPECT_EQ(row.reply, expected.reply);
        EXPECT_EQ(row.topAnswer, expected.top);
        EXPECT_EQ(row.bottomAnswer, expected.bottom);
    }
}

TEST(Scripts, AMeterLineMovesItATenthEitherWay) {
    // Whatever the writers make them, the shipped levels move it by a tenth or not at all.
    for (int level = 0; level < kScriptedLevels; ++level)
        for (const ScriptStep& row : LevelScript(level))
            if (row.score) {
                EXPECT_FLOAT_EQ(std::abs(*row.score), 0.1f) << level << " " << PressName(row.button, row.step);
            }

    const FixtureLevels fixtures({0});
    std::vector<std::string> raising;
    for (const ScriptStep& row : LevelScript(0))
        if (row.score && *row.score > 0) raising.push_back(PressName(row.button, row.step));
    EXPECT_EQ(raising, std::vector<std::string>{"top 9"});
    EXPECT_FLOAT_EQ(*Row(0, Top, 9).score, 0.1f);
    EXPECT_EQ(Row(0, Top, 5).score, -0.1f);
    EXPECT_FALSE(Row(0, Bottom, 8).score) << "no meter line, no move";
}

TEST(Scripts, RowsWithTheirOwnEcho) {
    const FixtureLevels fixtures({0});
    const LevelEntry& opening = CatalogueEntry(0);
    EXPECT_EQ(Row(0, Bottom, 2).echo, "[ignore him]");
    EXPECT_EQ(Row(0, Bottom, 2).score, -0.1f);
    EXPECT_EQ(Row(0, Bottom, 2).result.kind, StepResult::Kind::Continue);

    const std::string_view thanks = Row(0, Top, 1).echo;
    EXPECT_EQ(thanks.front(), 't');
    EXPECT_EQ(opening.topLabel.front(), 'T');
    EXPECT_EQ(thanks.substr(1), opening.topLabel.substr(1));

    // top 3's label carries an emoji that its echo drops.
    const std::string_view whoLabel = Row(0, Top, 1).topAnswer;
    const std::string_view who = Row(0, Top, 3).echo;
    EXPECT_TRUE(whoLabel.starts_with(who));
    EXPECT_GT(whoLabel.size(), who.size() + 1);
    EXPECT_EQ(who.find("\xF0"), std::string_view::npos);

    // `sends` breaks the label into other lines; `sends instead` says other words.
    EXPECT_EQ(Row(0, Bottom, 4).echo, "Where'd you get\nmy number?");
    EXPECT_EQ(Row(0, Bottom, 8).echo, "Sorry, not for me. \nEw, a ghost. Blocked.");
    EXPECT_NE(Row(0, Bottom, 8).echo, Row(0, Top, 5).bottomAnswer);
}

TEST(Scripts, ARefusalWithAReplyLosesAfterNineSeconds) {
    const FixtureLevels fixtures({0});
    const ScriptStep& refusal = Row(0, Bottom, 10);
    EXPECT_TRUE(refusal.reply);
    EXPECT_FALSE(refusal.score);
    EXPECT_EQ(refusal.result.kind, StepResult::Kind::Lose);
    EXPECT_EQ(refusal.result.delay, 9);
    for (const int step : {6, 8}) EXPECT_EQ(Row(0, Bottom, step).result.kind, StepResult::Kind::Lose);
}

TEST(Scripts, AWinningRowKeepsItsMeterLine) {
    const FixtureLevels fixtures({5});
    EXPECT_EQ(Row(5, Top, 11).result.kind, StepResult::Kind::Win);
    EXPECT_EQ(Row(5, Top, 11).score, -0.1f);
    EXPECT_EQ(Row(5, Bottom, 12).score, std::nullopt);
}

TEST(Scripts, SilentEndings) {
    const FixtureLevels fixtures({5});
    struct Silent {
        AnswerButton button;
        int step;
        int delay;
        NoReplyCue cue;
    };
    for (const Silent s : {Silent{Top, 5, 8, NoReplyCue::Offline}, Silent{Bottom, 6, 9, NoReplyCue::Seen},
                           Silent{Bottom, 12, 8, NoReplyCue::Seen}}) {
        const ScriptStep& row = Row(5, s.button, s.step);
        SCOPED_TRACE(PressName(s.button, s.step));
        EXPECT_FALSE(row.reply);
        EXPECT_FALSE(row.score);
        EXPECT_EQ(row.result.kind, StepResult::Kind::Lose);
        EXPECT_EQ(row.result.delay, s.delay);
        EXPECT_EQ(row.noReplyCue, s.cue);
    }
}

TEST(Scripts, ALabelCanDependOnTheWayIn) {
    const FixtureLevels fixtures({5});
    const ScriptStep& north = Row(5, Top, 1);
    const ScriptStep& south = Row(5, Bottom, 2);
    EXPECT_EQ(north.topAnswer, south.topAnswer);
    EXPECT_EQ(north.bottomAnswer, "Right");
    EXPECT_EQ(south.bottomAnswer, "Any way at all");
}

// A choice written again further on gets the next step pair, with the texts of the first.
TEST(Scripts, RepeatedBranchesCarryTheSameTexts) {
    const FixtureLevels fixtures({5});
    const ScriptStep& again = Row(5, Top, 7);
    const ScriptStep& first = Row(5, Top, 3);
    EXPECT_EQ(again.echo, first.echo);
    EXPECT_EQ(again.reply, first.reply);
    EXPECT_EQ(again.score, first.score);
    EXPECT_EQ(again.result.kind, first.result.kind);
    EXPECT_EQ(again.result.nextTop, first.result.nextTop);
    EXPECT_EQ(again.topAnswer, first.topAnswer);
    EXPECT_EQ(again.bottomAnswer, first.bottomAnswer);
    // The press that leads into the repeat offers the same labels as the one into the first.
    EXPECT_EQ(Row(5, Bottom, 4).topAnswer, Row(5, Top, 1).topAnswer);
    EXPECT_EQ(Row(5, Bottom, 4).result.nextTop, 7);
    EXPECT_EQ(Row(5, Top, 1).result.nextTop, 3);
}
}  // namespace
