// What the player reads: echoes against the pressed labels, shared replies, and bubbles that fit a phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/LevelEntry.h"
#include "content/ScriptWalk.h"
#include "content/compiler/ChatLevel.h"
#include "support/LevelFiles.h"

namespace {
using enum AnswerButton;

// How far two texts may differ. Exact is the strictest; OnlyBreaks and OtherWords demand a
// difference, so a row whose text is brought into line with the other fails until its entry is
// changed.
enum class Match { Exact, OnlyBreaks, SameWords, OtherWords, Any };

bool Matches(Match match, std::string_view a, std::string_view b) {
    switch (match) {
        case Match::Exact:
            return a == b;
        case Match::OnlyBreaks:
            // Both halves are needed: the strings must differ, and their words must agree.
            return a != b && Words(a) == Words(b);
        case Match::SameWords:
            return Words(a) == Words(b);
        case Match::OtherWords:
            return Words(a) != Words(b);
        case Match::Any:
            return true;
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new kind is added without a case.
    return false;
}

// Her bubble is her answer's label letter for letter, unless the file says what she sends: `sends` breaks
// the label's words into other lines, `sends instead` sends other words on purpose.
TEST(Texts, EchoesFollowThePressedLabel) {
    for (int level = 0; level < kScriptedLevels; ++level) {
        const CompiledLevel file = ShippedLevelFile(level);
        const std::span<const ScriptStep> rows = LevelScript(level);
        ASSERT_EQ(rows.size(), file.answers.size()) << "level " << level;
        for (const WalkPress& press : WalkLevel(ShippedLevel(level)).presses) {
            ASSERT_TRUE(press.row);
            const ChatAnswer& answer = *file.answers[std::size_t(press.row - rows.data())];
            SCOPED_TRACE("level " + std::to_string(level) + ", " + PressName(press.button, press.step) + ": echo \"" +
                         Escaped(press.row->echo) + "\" for label \"" + Escaped(press.label) + "\"");
            EXPECT_EQ(press.row->echo, answer.sends ? answer.sends->text : answer.label.text);
            // A label shown otherwise on the way in (`reads`) still has her words.
            if (!answer.sendsInstead) {
                EXPECT_TRUE(Matches(Match::SameWords, press.row->echo, press.label));
            }
        }
    }
}

// Two presses of one level, `a` and `b`, with a separate rule for the reply and for each of the
// labels offered next.
struct Twins {
    int level;
    AnswerButton aButton;
    int a;
    AnswerButton bButton;
    int b;
    Match reply;
    Match top;
    Match bottom;
};

// Presses that answer alike, in the tests' own levels: both opening answers of the quiz lead on the same
// way, and the ways' openings share the top label while the bottom one reads otherwise on one way in.
constexpr Twins kTwins[] = {
    {6, Top, 1, Bottom, 2, Match::Exact, Match::Exact, Match::Exact},
    {5, Top, 1, Bottom, 2, Match::OtherWords, Match::Exact, Match::OtherWords},
    {5, Top, 3, Top, 7, Match::Exact, Match::Exact, Match::Exact},
};

TEST(Texts, TwinPressesAnswerAlike) {
    const FixtureLevels fixtures({5, 6});
    for (const Twins& t : kTwins) {
        const ScriptStep* a = FindStep(t.level, t.aButton, t.a);
        const ScriptStep* b = FindStep(t.level, t.bButton, t.b);
        ASSERT_TRUE(a && b && a->reply && b->reply);
        SCOPED_TRACE("level " + std::to_string(t.level) + ", " + PressName(t.aButton, t.a) + " and " +
                     PressName(t.bButton, t.b));
        if (t.a + 1 == t.b) {
            EXPECT_NE(a->echo, b->echo) << "the two answers of one choice";
        }
        EXPECT_TRUE(Matches(t.reply, *a->reply, *b->reply));
        EXPECT_TRUE(Matches(t.top, a->topAnswer, b->topAnswer));
        EXPECT_TRUE(Matches(t.bottom, a->bottomAnswer, b->bottomAnswer));
    }
}

std::size_t CodePoints(std::string_view text) {
    // In UTF-8 the bytes after the first one of a character have the form 10xxxxxx. Leaving them
    // out counts characters and not bytes: an é takes two bytes and counts as one.
    return static_cast<std::size_t>(std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; }));
}

// Always returns at least one line, an empty one for an empty text, and keeps an empty line after
// a final break. The results are views into `text` and must not outlive it.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        // For the last line `end` is npos, and substr cuts the oversized length down to what is
        // left. With "a\nb" the rounds give "a" from 0 and "b" from 2.
        lines.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

// Counted in code points for a single line of a bubble. The limit for buttons below applies to the
// whole label instead.
constexpr std::size_t kBubbleLine = 26;
constexpr std::size_t kButtonLabel = 28;

void ExpectBubble(std::string_view text, const std::string& where) {
    for (const std::string_view line : Lines(text))
        EXPECT_LE(CodePoints(line), kBubbleLine) << where << ": \"" << Escaped(text) << "\"";
}

void ExpectButtonLabel(std::string_view label, const std::string& where) {
    // An empty label means there is no such button, as on rows that end a level, so there is
    // nothing to measure.
    if (label.empty()) return;
    // Takes off the line breaks, one fewer than the lines: "lose\nagain" has 10 code points and
    // counts as 9. The subtraction cannot go below zero, because Lines returns at least one line.
    EXPECT_LE(CodePoints(label) - (Lines(label).size() - 1), kButtonLabel)
        << where << ": \"" << Escaped(label) << "\"";
    EXPECT_LE(Lines(label).size(), 2u) << where << ": \"" << Escaped(label) << "\"";
}

TEST(Texts, BubblesAndLabelsFitAPhone) {
    // Goes over the catalogue by its own size. The opening lines and labels are checked here, and
    // the texts of the scripts in the second loop.
    for (int i = 0; i < kCatalogueSize; ++i) {
        const LevelEntry& entry = CatalogueEntry(i);
        const std::string where = "entry " + std::to_string(i);
        // The quiz's opening is a fixed text, one letter wider than ours.
        if (i != 6)
            for (const std::string_view line : entry.openingLines) ExpectBubble(line, where);
        ExpectButtonLabel(entry.topLabel, where);
        ExpectButtonLabel(entry.bottomLabel, where);
    }
    for (int level = 0; level < kScriptedLevels; ++level)
        for (const ScriptStep& row : LevelScript(level)) {
            const std::string where =
                "level " + std::to_string(level) + ", " + PressName(row.button, row.step);
            ExpectBubble(row.echo, where);
            // A silent row has no reply and so no bubble of his to measure, but its echo and
            // labels are still checked.
            if (row.reply) ExpectBubble(*row.reply, where);
            ExpectButtonLabel(row.topAnswer, where);
            ExpectButtonLabel(row.bottomAnswer, where);
        }
}
}  // namespace
