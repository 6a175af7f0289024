#include "GameHarness.h"

#include "flow/UIManager.h"
#include "support/LevelFiles.h"
#include "support/WinningPath.h"

namespace {

std::vector<std::string> texts(const nlohmann::json& chat) {
    std::vector<std::string> out;
    for (const auto& b : chat) out.push_back(b["text"]);
    return out;
}

}  // namespace

TEST(Conversation, TwoLineOpeningOffersAnswersWithTheFirstLine) {
    const FixtureLevels fixtures;
    GameHarness game;
    game.pastSplash();
    game.cmd("level 6");
    ASSERT_TRUE(game.tap("start"));
    auto s = game.state();
    EXPECT_EQ(s["labels"]["boy_title"], "Star Gazer");
    EXPECT_EQ(s["labels"]["left"], "Sure thing!");
    EXPECT_EQ(s["labels"]["right"], "Bring it on!");
    EXPECT_FALSE(s["shown"]["left"]);
    game.wait(1.99);
    EXPECT_TRUE(game.state()["chat"].empty());
    game.wait(0.01);
    s = game.state();
    ASSERT_EQ(s["chat"].size(), 1u);
    EXPECT_EQ(s["chat"][0]["text"], "Hi, I quiz strangers \nabout the night sky,");
    EXPECT_EQ(s["chat"][0]["avatar"], 6);
    EXPECT_TRUE(s["shown"]["left"]);
    EXPECT_TRUE(s["shown"]["right"]);
    EXPECT_EQ(s["animator"]["state"], "surprised");
    game.wait(1.0);
    s = game.state();
    ASSERT_EQ(s["chat"].size(), 2u);
    EXPECT_EQ(s["chat"][1]["text"], "fancy a round?");
    EXPECT_EQ(s["message_count"], 2);
    EXPECT_EQ(s["scroll_top"], 300);
    EXPECT_EQ(s["top_index"], 1);
    EXPECT_EQ(s["bottom_index"], 2);
}

TEST(Conversation, OneStepTimeline) {
    const FixtureLevels fixtures;
    GameHarness game;
    game.startLevel(6);
    game.wait(1.0);
    const double meterBefore = game.state()["meter"];
    ASSERT_TRUE(game.tap("top"));
    auto s = game.state();
    EXPECT_FALSE(s["shown"]["left"]);
    EXPECT_FALSE(s["shown"]["right"]);
    EXPECT_NEAR(s["meter"].get<double>(), meterBefore - 0.1, 1e-6) << "the meter moves at the press";
    EXPECT_EQ(s["animator"]["state"], "Texting");
    EXPECT_EQ(s["animator"]["from"], "surprised");
    EXPECT_EQ(s["labels"]["left"], "12");
    EXPECT_EQ(s["top_index"], 3);
    EXPECT_EQ(s["bottom_index"], 4);
    EXPECT_FALSE(game.tap("top")) << "no second press within a step";

    game.wait(2.49);
    EXPECT_EQ(game.state()["chat"].size(), 2u);
    game.wait(0.01);
    s = game.state();
    ASSERT_EQ(s["chat"].size(), 3u);
    EXPECT_EQ(s["chat"][2]["from"], "girl");
    EXPECT_EQ(s["chat"][2]["text"], "Sure thing!");
    EXPECT_EQ(s["chat"][2]["avatar"], nullptr);
    game.wait(3.49);
    EXPECT_FALSE(game.state()["shown"]["left"]);
    game.wait(0.01);
    s = game.state();
    ASSERT_EQ(s["chat"].size(), 4u);
    EXPECT_EQ(s["chat"][3]["text"], "Right, question one:\nHow many planets \ncircle the Sun?");
    EXPECT_EQ(s["chat"][3]["avatar"], 6);
    EXPECT_TRUE(s["shown"]["left"]);
    EXPECT_TRUE(s["shown"]["right"]);
    EXPECT_EQ(s["message_count"], 4);
    EXPECT_EQ(s["scroll_top"], 600);
    EXPECT_GE(s["sequences"].get<int>(), 1) << "the reply still waits its last second";
    game.wait(1.0);
    EXPECT_EQ(game.state()["sequences"], 0) << "the banner is up, nothing else runs";
}

TEST(Conversation, OneLineOpeningAndOneStepGiveThreeBubbles) {
    const FixtureLevels fixtures;
    GameHarness game;
    game.startLevel(0);
    ASSERT_TRUE(game.tap("bottom"));
    game.wait(7.0);
    const auto s = game.state();
    EXPECT_EQ(s["message_count"], 3);
    EXPECT_EQ(s["scroll_top"], 450);
    EXPECT_EQ(s["chat"][1]["text"], "[ignore him]");
}

TEST(Conversation, AQuizsWinningPath) {
    const FixtureLevels fixtures;
    GameHarness game;
    game.startLevel(6);
    for (const char* press : {"bottom", "bottom", "bottom", "top", "top"}) {
        ASSERT_TRUE(game.tap(press)) << press;
        game.wait(6.0);
    }
    const auto s = game.state();
    EXPECT_EQ(texts(s["chat"]),
              (std::vector<std::string>{"Hi, I quiz strangers \nabout the night sky,", "fancy a round?",
                                        "Bring it on!", "Right, question one:\nHow many planets \ncircle the Sun?",
                                        "8", "Right! \nNext question: \nName the biggest planet", "Jupiter",
                                        "Right! \nNext question: \nName a ringed planet", "Saturn",
                                        "Nice one! Last question:\nWhat circles the Earth?", "The Moon",
                                        "Spot on! \nYou're a star!"}));
    EXPECT_FALSE(s["shown"]["left"]) << "an ending never offers the answers again";
    EXPECT_FALSE(s["shown"]["win"]);
    game.wait(3.0);
    EXPECT_TRUE(game.state()["shown"]["win"]);
    EXPECT_EQ(game.state()["stored"]["Level"], 7);
}

TEST(Conversation, AQuizsLosses) {
    const FixtureLevels fixtures;
    // Each wrong answer on the way ends the level at that step.
    const std::vector<std::vector<std::string>> paths = {
        {"top", "top"}, {"top", "bottom", "top"}, {"top", "bottom", "bottom", "bottom"},
        {"top", "bottom", "bottom", "top", "bottom"}};
    for (const auto& path : paths) {
        GameHarness game;
        game.startLevel(6);
        for (const auto& press : path) {
            ASSERT_TRUE(game.tap(press));
            game.wait(6.0);
        }
        game.wait(3.0);
        const auto s = game.state();
        EXPECT_TRUE(s["shown"]["lose"]) << path.size();
        EXPECT_EQ(s["stored"]["Level"], 6);
    }
}

TEST(Conversation, AddScoreBounds) {
    GameHarness game;
    UIManager& ui = *UIManager::Instance;
    const std::tuple<float, float, float> cases[] = {
        {0.1f, -0.1f, 0.1f}, {0.5f, -0.1f, 0.4f}, {0.9f, 0.1f, 1.0f}, {0.95f, 0.1f, 0.95f}, {0.5f, 0.0f, 0.5f}};
    for (const auto& [start, step, expected] : cases) {
        ui._answerProgress->setValue(start);
        ui.AddScore(step);
        EXPECT_FLOAT_EQ(ui._answerProgress->value(), expected) << start << " " << step;
    }
}

TEST(Conversation, BoyTypeShowsOnlyButtonsWithTextAndOnlyWhenAsked) {
    GameHarness game;
    game.wait(3.1);
    UIManager& ui = *UIManager::Instance;
    ui._leftAnswerButton->child(0)->GetComponent<engine::Label>()->text = "Yes";
    ui._rightAnswerButton->child(0)->GetComponent<engine::Label>()->text = "";
    ui.StartSequence(ui.BoyType(0.0f, {"hi"}, false, false));
    game.wait(0.1);
    EXPECT_FALSE(game.state()["shown"]["left"]) << "showButtons false";
    ui.StartSequence(ui.BoyType(0.0f, {"hi again"}, false, true));
    game.wait(0.1);
    EXPECT_TRUE(game.state()["shown"]["left"]);
    EXPECT_FALSE(game.state()["shown"]["right"]) << "an empty label keeps its button hidden";
    ui.StartSequence(ui.BoyType(0.5f, {}, true, true));
    EXPECT_EQ(game.state()["message_count"], 2);
}

TEST(Conversation, AvatarIsTheLevelIndexAfterEighteenWins) {
    const FixtureLevels fixtures;
    GameHarness game;
    game.startLevel(18);
    const auto s = game.state();
    EXPECT_EQ(s["chat"][0]["avatar"], 0);
    EXPECT_EQ(s["labels"]["boy_title"], "Stranger");
}

TEST(Conversation, PressWithoutRowGivesTheAnswersBack) {
    const FixtureLevels fixtures;
    GameHarness game;
    game.startLevel(6);
    UIManager::Instance->topIndex = 99;
    EXPECT_TRUE(game.tap("top"));
    const auto s = game.state();
    EXPECT_TRUE(s["shown"]["left"]);
    EXPECT_TRUE(s["shown"]["right"]);
    ASSERT_FALSE(s["log"].empty());
    EXPECT_EQ(s["log"].back()["text"], "No script row for level 6, top 99; the answers are offered again");
    EXPECT_EQ(s["chat"].size(), 1u);
}

TEST(Conversation, CounterAtLargestIntStaysThereOnAWin) {
    // 2147483647 mod 18 is 1: level 1's way to a win, whatever its words.
    const std::vector<std::string> path = WinningPath(2147483647 % 18);
    ASSERT_FALSE(path.empty());
    GameHarness game;
    game.startLevel(2147483647);
    for (const std::string& press : path) {
        ASSERT_TRUE(game.tap(press));
        game.wait(6.0);
    }
    game.wait(3.0);
    const auto s = game.state();
    EXPECT_TRUE(s["shown"]["win"]);
    EXPECT_EQ(s["stored"]["Level"], 2147483647);
}

TEST(Conversation, AnAnswerBetweenTheOpeningsTwoLinesWaitsForItsReply) {
    const FixtureLevels fixtures;
    GameHarness game;
    game.startLevel(6);  // the first of the two opening lines is up
    ASSERT_TRUE(game.tap("bottom"));
    game.wait(1.0);
    auto s = game.state();
    EXPECT_EQ(s["chat"].size(), 2u) << "the opening's second line still comes";
    EXPECT_FALSE(s["shown"]["left"]) << "but it offers no buttons: the answer's reply has not come";
    EXPECT_FALSE(s["shown"]["right"]);
    game.wait(5.0);
    s = game.state();
    EXPECT_EQ(s["chat"].back()["text"], "Right, question one:\nHow many planets \ncircle the Sun?");
    EXPECT_TRUE(s["shown"]["left"]);
    EXPECT_EQ(s["labels"]["left"], "12");
}
