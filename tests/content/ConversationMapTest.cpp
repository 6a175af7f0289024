// The authors' map: one node per step pair, an edge per press, and DOT that Graphviz reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "content/ConversationMap.h"
#include "support/LevelFiles.h"

namespace {
using R = StepResult;

std::string MapOf(int level) {
    std::ostringstream out;
    WriteConversationMap(level, out);
    return out.str();
}

std::size_t Count(const std::string& text, std::string_view what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A press with awkward texts, and a bottom button with no row.
const ScriptStep kAwkward[] = {
    {2, AnswerButton::Top, 1, "say \"hi\"\nC:\\tmp", "a \\N b", std::nullopt, R::Continue(3, 4), "x\ny", "z"},
    {2, AnswerButton::Bottom, 2, "no", "bye", std::nullopt, R::Lose(9)},
    {2, AnswerButton::Top, 3, "x y", "yes", std::nullopt, R::Win(9)},
};

std::string AwkwardMap() {
    std::ostringstream out;
    WriteConversationMap({2, "go", "stop", kAwkward}, "a \"quoted\" title", out);
    return out.str();
}

TEST(ConversationMap, QuizHasANodePerPairAndAnEdgePerPress) {
    const FixtureLevels fixtures({6});
    const std::string map = MapOf(6);
    for (const char* pair : {"p1_2", "p3_4", "p5_6", "p7_8", "p9_10"})
        EXPECT_EQ(Count(map, "\n  " + std::string(pair) + " [label="), 1u) << pair;
    EXPECT_EQ(Count(map, " -> "), 10u);
    EXPECT_EQ(Count(map, "fillcolor=palegreen"), 1u);
    EXPECT_EQ(Count(map, "fillcolor=mistyrose"), 4u);
    EXPECT_NE(map.find(R"(p5_6 -> p7_8 [label="bottom 6 (-0.1)\nher: \"Jupiter\"\nhim: \"Right! \nNext)"),
              std::string::npos)
        << map;
}

TEST(ConversationMap, PairEnteredTwoWaysListsBothLabels) {
    const FixtureLevels fixtures({5});
    const std::string map = MapOf(5);
    EXPECT_NE(map.find("p3_4 [label=\"(3, 4)\\ntop: Left\\nbottom: Right\\nbottom: Any way at all\"]"),
        std::string::npos)
        << map;
}

TEST(ConversationMap, SingleOptionKeepsTheBottomStep) {
    const FixtureLevels fixtures({5});
    const std::string map = MapOf(5);
    EXPECT_NE(map.find("p7_8 -> p9_8 "), std::string::npos) << map;
    EXPECT_NE(map.find("p9_8 -> p11_12 "), std::string::npos) << map;
}

TEST(ConversationMap, LooseEndsAreRedAndTextsEscaped) {
    const std::string map = AwkwardMap();
    EXPECT_NE(map.find("loose_bottom_4 [label=\"loose end\\nno row for bottom 4\", color=red"),
              std::string::npos)
        << map;
    EXPECT_NE(map.find("p3_4 -> loose_bottom_4 [label=\"bottom 4\\nz\", color=red"), std::string::npos)
        << map;
    EXPECT_NE(map.find(R"(her: \"say \"hi\"\nC:\\tmp\")"), std::string::npos) << map;
    EXPECT_NE(map.find(R"(him: \"a \\N b\")"), std::string::npos) << map;
    EXPECT_NE(map.find(R"(label="a \"quoted\" title")"), std::string::npos) << map;
    // Every statement stays on its line: no raw line break inside a string.
    std::istringstream lines(map);
    for (std::string line; std::getline(lines, line);) {
        std::size_t quotes = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\\')
                ++i;
            else if (line[i] == '"')
                ++quotes;
        }
        EXPECT_EQ(quotes % 2, 0u) << line;
    }
}

TEST(ConversationMap, UnknownLevelSaysSo) {
    EXPECT_NE(MapOf(18).find("no script for level 18"), std::string::npos);
}

TEST(ConversationMap, GraphvizAcceptsEveryMap) {
    if (std::system("command -v dot >/dev/null 2>&1") != 0) GTEST_SKIP() << "graphviz is not installed";
    const auto file = std::filesystem::temp_directory_path() /
                      ("two_replies_map_test." + std::to_string(::getpid()) + ".dot");
    for (int level = -1; level < kScriptedLevels; ++level) {
        {
            std::ofstream out(file);
            if (level < 0)
                out << AwkwardMap();
            else
                WriteConversationMap(level, out);
        }
        const std::string command = "dot -Tsvg '" + file.string() + "' -o /dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << "level " << level;
    }
    std::filesystem::remove(file);
}
}  // namespace
