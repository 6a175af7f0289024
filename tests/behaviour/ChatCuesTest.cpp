// What the player sees between the messages: his typing dots and status, her "Seen".
#include "GameHarness.h"
#include "conversation/ComposeBar.h"
#include "flow/UIManager.h"
#include "support/LevelFiles.h"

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

// The chat is never still: his dots and "typing…" from the start press to each opening line.
TEST(ChatCues, NoStatusUnderAnEmptyTitleAndHisDotsBeforeEachOpeningLine) {
    const FixtureLevels fixtures;
    struct Case {
        int level;
        int lines;
    };
    for (const Case c : {Case{6, 2}, Case{0, 1}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameHarness game;
        game.pastSplash();
        game.cmd("level " + std::to_string(c.level));
        auto s = game.state();
        EXPECT_EQ(s["labels"]["boy_title"], "");
        EXPECT_EQ(s["status"], "");
        EXPECT_FALSE(s["typing"]);
        ASSERT_TRUE(game.tap("start"));
        expectCue(game, kTyping, "at the start press");
        game.wait(1.99);
        expectCue(game, kTyping, "just before his first line");
        EXPECT_TRUE(game.state()["chat"].empty());
        game.wait(0.01);
        EXPECT_EQ(game.state()["chat"].size(), 1u);
        expectCue(game, c.lines > 1 ? kTyping : kOnline, "at his first line");
        if (c.lines > 1) {
            game.wait(0.99);
            expectCue(game, kTyping, "just before his second line");
            game.wait(0.01);
            EXPECT_EQ(game.state()["chat"].size(), 2u);
            expectCue(game, kOnline, "at his last line");
        }
        game.wait(2);
        expectCue(game, kOnline, "after the opening");
    }
}

// Her 2.5 s: the answers go, her chosen words type into the compose bar, the bubble takes them.
TEST(ChatCues, HerWordsTypeIntoTheComposeBarUntilHerBubble) {
    const FixtureLevels fixtures;
    for (const int reduced : {0, 1}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "motion");
        GameHarness game({{"ReducedMotion", reduced}});
        game.startLevel(6);
        game.wait(1.5);  // the opening's second line
        EXPECT_EQ(game.state()["composing"], nullptr);
        ASSERT_TRUE(game.tap("bottom"));  // "Bring it on!"
        const auto bar = [] { return &UIManager::Instance->extras().composeBar->gameObject(); };
        const auto barText = [] { return UIManager::Instance->extras().composeBar->text->text; };
        game.wait(0.1);
        auto s = game.state();
        EXPECT_EQ(s["composing"], "Bring it on!");
        EXPECT_FALSE(s["shown"]["left"]);
        EXPECT_FALSE(s["shown"]["right"]);
        EXPECT_TRUE(bar()->activeInHierarchy());
        if (reduced) {
            EXPECT_EQ(barText(), "Bring it on!|") << "the words at once, the caret still";
        } else {
            EXPECT_LT(barText().size(), std::string("Bring it on!").size()) << barText();
            EXPECT_EQ(barText().back(), '|') << "a caret after the typed words";
        }
        game.wait(2.0);
        EXPECT_EQ(barText().rfind("Bring it on!", 0), 0u) << "all typed before the bubble goes: " << barText();
        game.wait(0.39);
        s = game.state();
        EXPECT_EQ(s["composing"], "Bring it on!") << "just before her bubble";
        EXPECT_EQ(s["chat"].size(), 2u);
        game.wait(0.01);
        s = game.state();
        EXPECT_EQ(s["composing"], nullptr) << "at her bubble, 2.5 s after the press";
        EXPECT_EQ(s["chat"].size(), 3u);
        EXPECT_EQ(s["chat"][2]["text"], "Bring it on!");
        EXPECT_FALSE(bar()->activeInHierarchy()) << "the bar clears";
    }
}

// The tests' stranger: two rows that continue, then an ending with his reply.
TEST(ChatCues, DotsShowFromHerBubbleUntilHisReply) {
    const FixtureLevels fixtures;
    GameHarness game;
    game.startLevel(0);
    pressAndFollow(game, "top", kTyping, kOnline);  // continues
    game.wait(1);
    pressAndFollow(game, "top", kTyping, kOnline);  // continues
    game.wait(1);
    pressAndFollow(game, "bottom", kTyping, kOnline);  // loses, with his reply
    EXPECT_EQ(game.state()["chat"].size(), 7u) << "the dots are not a message";
    EXPECT_EQ(game.state()["message_count"], 7);
}

// The tests' ways: the endings without a reply.
TEST(ChatCues, AnEndingWithoutAReplyShowsSeenOrOfflineWhenTheReplyWouldHaveCome) {
    struct Case {
        std::vector<std::string> path;  // the last press ends without a reply
        Cue ending;
        double loseAt;  // seconds after the last press
    };
    const Case cases[] = {
        {{"top", "top", "bottom"}, {false, true, "online"}, 9},                     // left on read
        {{"top", "bottom", "bottom", "top", "bottom"}, {false, true, "online"}, 8},  // he stops answering
        {{"top", "top", "top"}, {false, false, "offline"}, 8},                      // no signal
    };
    const FixtureLevels fixtures({5});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.size());
        GameHarness game;
        game.startLevel(5);
        for (std::size_t i = 0; i + 1 < c.path.size(); ++i) {
            ASSERT_TRUE(game.tap(c.path[i])) << "press " << i;
            game.wait(7);
        }
        pressAndFollow(game, c.path.back(), kOnline, c.ending);
        game.wait(c.loseAt - 6 - 0.01);
        EXPECT_FALSE(game.state()["shown"]["lose"]);
        game.wait(0.01);
        const auto s = game.state();
        EXPECT_TRUE(s["shown"]["lose"]);
        EXPECT_EQ(s["chat"].back()["from"], "girl") << "no reply came";
        EXPECT_EQ(s["seen"], c.ending.seen);
        EXPECT_EQ(s["status"], c.ending.status);
    }
}
