// The catalogue: each entry as its level file has it now, and how a file's entry becomes one.
#include <gtest/gtest.h>

#include "content/LevelEntry.h"
#include "support/LevelFiles.h"

namespace {

TEST(Catalogue, EveryEntryIsItsFilesTitleCorrespondentOpeningAndLabels) {
    const CompiledUnplayed unplayed = ShippedUnplayedFile();
    ASSERT_EQ(kScriptedLevels + unplayed.entries.size(), std::size_t(kCatalogueSize));
    for (int i = 0; i < kCatalogueSize; ++i) {
        SCOPED_TRACE(i);
        const CompiledLevel file = i < kScriptedLevels ? ShippedLevelFile(i) : CompiledLevel{};
        const LevelEntry& written = i < kScriptedLevels ? file.entry : unplayed.entries[i - kScriptedLevels];
        const LevelEntry& entry = CatalogueEntry(i);
        EXPECT_EQ(entry.levelTitle, written.levelTitle);
        EXPECT_EQ(entry.boyTitle, written.boyTitle);
        EXPECT_EQ(entry.openingLines, written.openingLines);
        EXPECT_EQ(entry.topLabel, written.topLabel);
        EXPECT_EQ(entry.bottomLabel, written.bottomLabel);
        EXPECT_EQ(entry.avatar, written.avatar);
        EXPECT_FALSE(entry.levelTitle.empty());
        EXPECT_FALSE(entry.boyTitle.empty());
        EXPECT_TRUE(entry.openingLines.size() == 1 || entry.openingLines.size() == 2) << entry.openingLines.size();
        for (const std::string_view line : entry.openingLines) EXPECT_FALSE(line.empty());
        EXPECT_FALSE(entry.topLabel.empty());
        EXPECT_FALSE(entry.bottomLabel.empty());
    }
}

// A bubble written on two lines is one text with a line break, its blank kept; two `opens` are two bubbles.
TEST(Catalogue, AFilesOpeningAndFirstLabelsAsWritten) {
    const FixtureLevels fixtures;
    const LevelEntry& stranger = CatalogueEntry(0);
    EXPECT_EQ(stranger.levelTitle, "Give it a chance");
    EXPECT_EQ(stranger.boyTitle, "Stranger");
    EXPECT_EQ(stranger.openingLines, std::vector<std::string_view>{"hi there, you look \nlovely"});
    EXPECT_EQ(stranger.topLabel, "Thanks, dear");
    EXPECT_EQ(stranger.bottomLabel, "ignore him");

    const LevelEntry& quiz = CatalogueEntry(6);
    EXPECT_EQ(quiz.openingLines,
              (std::vector<std::string_view>{"Hi, I quiz strangers \nabout the night sky,", "fancy a round?"}));
    EXPECT_EQ(quiz.topLabel, "Sure thing!");
    EXPECT_EQ(quiz.bottomLabel, "Bring it on!");
    EXPECT_EQ(quiz.avatar, "avatar06");
}

TEST(Catalogue, TheShippedEntriesComeBackWhenTheFixturesGo) {
    const std::string title(CatalogueEntry(6).levelTitle);
    {
        const FixtureLevels fixtures;
        EXPECT_EQ(CatalogueEntry(6).levelTitle, "Name the planets");
    }
    EXPECT_EQ(CatalogueEntry(6).levelTitle, title);
    EXPECT_EQ(title, ShippedLevelFile(6).entry.levelTitle);
}
}  // namespace
