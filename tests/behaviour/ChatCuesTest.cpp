// What the player sees between the messages: his typing dots and status, her "Seen".
#include "GameHarness.h"

namespace {

struct Cue {
    bool typing, seen;
    std::string status;
};

Cue cueNow(GameHarness& game) {
    const auto s = game.state();
    return {s["typing"], s["seen"], s["status"]};
}

void expectCue(GameHarness& game, const Cue& want, const std::string& when) {
    const Cue got = cueNow(game);
    EXPECT_EQ(got.typing, want.typing) << when;
    EXPECT_EQ(got.seen, want.seen) << when;
    EXPECT_EQ(got.status, want.status) << when;
}

// A press, then the cues just before and at her bubble (2.5 s) and his reply's moment (6 s).
void pressAndFollow(GameHarness& game, const std::string& role, const Cue& between, const Cue& after) {
    ASSERT_TRUE(game.tap(role)) << role;
    const Cue before{false, false, "online"};
    expectCue(game, before, role + " at the press");
    game.wait(2.49);
    expectCue(game, before, role + " just before her bubble");
    game.wait(0.01);
    expectCue(game, between, role + " at her bubble");
    game.wait(3.49);
    expectCue(game, between, role + " just before 6 s");
    game.wait(0.01);
    expectCue(game, after, role + " at 6 s");
}

const Cue kOnline{false, false, "online"};
const Cue kTyping{true, false, "typing…"};

}  // namespace

TEST(ChatCues, NoStatusUnderAnEmptyTitleAndNoDotsDuringTheOpening) {
    GameHarness game;
    game.pastSplash();
    game.cmd("level 6");
    auto s = game.state();
    EXPECT_EQ(s["labels"]["boy_title"], "");
    EXPECT_EQ(s["status"], "");
    ASSERT_TRUE(game.tap("start"));
    expectCue(game, kOnline, "at the start press");
    for (int i = 0; i < 4; ++i) {
        game.wait(0.75);
        expectCue(game, kOnline, "during the opening");
    }
}

// Level 10: a row that continues, then (by two paths) an ending with a reply and one without.
TEST(ChatCues, DotsShowFromHerBubbleUntilHisReply) {
    GameHarness game;
    game.startLevel(10);
    pressAndFollow(game, "bottom", kTyping, kOnline);  // continues
    game.wait(1);
    pressAndFollow(game, "bottom", kTyping, kOnline);  // continues
    game.wait(1);
    pressAndFollow(game, "bottom", kTyping, kOnline);  // wins, with his reply
    EXPECT_EQ(game.state()["chat"].size(), 7u) << "the dots are not a message";
    EXPECT_EQ(game.state()["message_count"], 7);
}

TEST(ChatCues, AnEndingWithoutAReplyShowsSeenOrOfflineWhenTheReplyWouldHaveCome) {
    struct Case {
        int level;
        std::vector<std::string> path;  // the last press ends without a reply
        Cue ending;
        double loseAt;  // seconds after the last press
    };
    const Case cases[] = {
        {10, {"bottom", "bottom", "top"}, {false, true, "online"}, 9},  // left on read
        {7, {"top", "top", "top", "top"}, {false, true, "online"}, 8},  // he stops answering
        {4, {"top", "top", "top", "bottom", "bottom", "top"}, {false, false, "offline"}, 8},  // no signal
    };
    for (const auto& c : cases) {
        GameHarness game;
        game.startLevel(c.level);
        for (std::size_t i = 0; i + 1 < c.path.size(); ++i) {
            ASSERT_TRUE(game.tap(c.path[i])) << c.level << " press " << i;
            game.wait(7);
        }
        pressAndFollow(game, c.path.back(), kOnline, c.ending);
        game.wait(c.loseAt - 6 - 0.01);
        EXPECT_FALSE(game.state()["shown"]["lose"]) << c.level;
        game.wait(0.01);
        const auto s = game.state();
        EXPECT_TRUE(s["shown"]["lose"]) << c.level;
        EXPECT_EQ(s["chat"].back()["from"], "girl") << c.level << ": no reply came";
        EXPECT_EQ(s["seen"], c.ending.seen) << c.level;
        EXPECT_EQ(s["status"], c.ending.status) << c.level;
    }
}
