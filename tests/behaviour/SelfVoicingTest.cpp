// Self-voicing heard headless: the snapshot's "spoken" holds what was said since the last one.
#include <algorithm>

#include "GameHarness.h"
#include "platform/Controls.h"
#include "platform/PlainText.h"
#include "services/SelfVoicing.h"
#include "services/Utterances.h"
#include "support/LevelFiles.h"

namespace {

using Lines = std::vector<std::string>;

Lines spoken(GameHarness& game) {
    return game.state()["spoken"].get<Lines>();
}

// Runs the commands and gathers everything said meanwhile.
Lines heard(GameHarness& game, const Lines& commands) {
    Lines out;
    for (const auto& c : commands) {
        game.cmd(c);
        for (auto& line : spoken(game)) out.push_back(std::move(line));
    }
    return out;
}

const Lines kQuizWin = {"level 6",    "tap start", "wait 4",  "tap bottom", "wait 6",  "tap bottom", "wait 6",
                        "tap bottom", "wait 6",    "tap top", "wait 6",     "tap top", "wait 9.5"};

}  // namespace

TEST(SelfVoicing, SaysAQuizsWinningPathInOrder) {
    const FixtureLevels fixtures;
    GameHarness game({{"SelfVoicing", 1}}, "nofill");
    game.pastSplash();
    EXPECT_EQ(spoken(game),
              (Lines{"Two Replies. Loading.", "Level 0. Give it a chance. Press Enter to start."}));
    const Lines expected = {
        "Level 6. Name the planets. Press Enter to start.",
        "Star Gazer is typing.",
        "Star Gazer: Hi, I quiz strangers about the night sky,",
        "Answer 1: Sure thing! Answer 2: Bring it on!",
        "Star Gazer: fancy a round?",
        "You: Bring it on!",
        "Star Gazer is typing.",
        "Star Gazer: Right, question one: How many planets circle the Sun?",
        "Answer 1: 12. Answer 2: 8.",
        "You: 8",
        "Star Gazer is typing.",
        "Star Gazer: Right! Next question: Name the biggest planet",
        "Answer 1: Mars. Answer 2: Jupiter.",
        "You: Jupiter",
        "Star Gazer is typing.",
        "Star Gazer: Right! Next question: Name a ringed planet",
        "Answer 1: Saturn. Answer 2: Venus.",
        "You: Saturn",
        "Star Gazer is typing.",
        "Star Gazer: Nice one! Last question: What circles the Earth?",
        "Answer 1: The Moon. Answer 2: The Sun.",
        "You: The Moon",
        "Star Gazer is typing.",
        "Star Gazer: Spot on! You're a star!",
        "Level complete. 45 coins. Press Enter to continue.",
    };
    EXPECT_EQ(heard(game, kQuizWin), expected);
}

struct Case {
    const char* what;
    std::string ads;
    engine::RuntimePlatform platform;
    Lines commands;
    Lines expected;  // the last lines said, in order
};

TEST(SelfVoicing, SaysEachScreenAsItComesUp) {
    const FixtureLevels fixtures;
    using P = engine::RuntimePlatform;
    Lines winWithVideo = kQuizWin;
    Lines video = kQuizWin;
    video.insert(video.end(), {"tap reward", "wait 1", "wait 5"});
    Lines loss = {"level 0", "tap start", "wait 2",     "tap top",  "wait 6",
                  "tap top", "wait 6",    "tap bottom", "wait 15.5"};
    const Case cases[] = {
        {"start screen, keys",
         "fill",
         P::Other,
         {"wait 3.1"},
         {"Level 0. Give it a chance. Press Enter to start."}},
        {"start screen, touch", "fill", P::Android, {"wait 3.1"}, {"Level 0. Give it a chance. Tap to start."}},
        {"the keyboard focus names its control",
         "fill",
         P::Other,
         {"level 6", "tap start", "wait 2", "key tab", "key tab"},
         {"Sure thing!", "Bring it on!"}},
        {"the typing cue after her bubble",
         "fill",
         P::Other,
         {"level 6", "tap start", "wait 4", "tap bottom", "wait 3"},
         {"You: Bring it on!", "Star Gazer is typing."}},
        {"the settings panel with each setting's state",
         "fill",
         P::Other,
         {"tap settings", "wait 0.1"},
         {"Settings. Sound effects, On. Music, On. Text size, Normal. Reduced motion, Off. Self-voicing, On. Language, System. "
          "Press Tab to choose a setting and Enter to change it."}},
        {"a switch pressed says its new state",
         "fill",
         P::Other,
         {"tap settings", "key tab", "key tab", "key enter", "key enter"},
         {"Close", "Sound effects, On", "Sound effects, Off", "Sound effects, On"}},
        {"closing the settings says the start screen again",
         "fill",
         P::Android,
         {"tap settings", "wait 0.1", "tap close", "wait 0.1"},
         {"Settings. Sound effects, On. Music, On. Text size, Normal. Reduced motion, Off. Self-voicing, On. Language, System. "
          "Tap a setting to change it.",
          "Level 0. Give it a chance. Tap to start."}},
        {"win with a video",
         "fill",
         P::Other,
         winWithVideo,
         {"Level complete. 45 coins. Press R to watch a video for three times the coins, or Enter to "
          "continue."}},
        {"rewarded ad", "fill", P::Other, video, {"Advertisement, 6 seconds.", "Press Enter to skip."}},
        {"loss, its interstitial over it",
         "fill",
         P::Other,
         loss,
         {"Advertisement, 5 seconds.", "Press Enter to close.",
          "Conversation over. That reply didn't land. Try another! Press Enter to try again."}},
        {"loss, touch",
         "nofill",
         P::Android,
         loss,
         {"You: That's odd, Tom", "Stranger is typing.", "Stranger: yeah... the bottle said you'd say that",
          "Conversation over. That reply didn't land. Try another! Tap Try again."}},
    };
    for (const Case& c : cases) {
        GameHarness game({{"SelfVoicing", 1}}, c.ads, c.platform);
        Lines commands = c.commands;
        if (commands.front() != "wait 3.1") commands.insert(commands.begin(), "wait 3.1");
        const Lines all = heard(game, commands);
        ASSERT_GE(all.size(), c.expected.size()) << c.what;
        EXPECT_EQ(Lines(all.end() - static_cast<long>(c.expected.size()), all.end()), c.expected) << c.what;
    }
}

// The rewind is said by its price in words, not its drawn signs; the answer that lost, rewound to,
// is said as the one that lost.
TEST(SelfVoicing, TheRewindAndTheAnswerThatLostAreNamed) {
    const FixtureLevels fixtures;
    GameHarness game({{"SelfVoicing", 1}, {"Coins", 100}}, "nofill");
    const Lines loss = {"wait 3.1", "level 0", "tap start", "wait 2", "tap top", "wait 6", "tap top", "wait 6",
                        "tap bottom", "wait 15.5", "key tab", "key tab"};
    EXPECT_EQ(heard(game, loss).back(), "Rewind, 30 coins");
    const Lines rewound = heard(game, {"key enter", "wait 0.1", "key tab", "key tab"});
    ASSERT_FALSE(rewound.empty());
    EXPECT_EQ(rewound.back(), "That's odd, Tom, the answer that lost");
}

TEST(SelfVoicing, OffSaysNothingAtAll) {
    const FixtureLevels fixtures;
    for (const std::map<std::string, int>& stored : {std::map<std::string, int>{}, {{"SelfVoicing", 0}}}) {
        GameHarness game(stored);
        Lines commands = {"wait 3.1"};
        commands.insert(commands.end(), kQuizWin.begin(), kQuizWin.end());
        commands.insert(commands.end(), {"tap reward", "wait 8", "level 0", "tap start", "wait 2", "tap top",
                                         "wait 6", "tap top", "wait 6", "tap bottom", "wait 25"});
        EXPECT_EQ(heard(game, commands), Lines{});
    }
}

TEST(SelfVoicing, TheVKeySaysTheScreenThatIsUpAndIsStored) {
    const FixtureLevels fixtures;
    GameHarness game;
    game.startLevel(6);
    game.wait(2.0);
    spoken(game);
    EXPECT_TRUE(game.cmd("key v").contains("ok"));
    auto s = game.state();
    EXPECT_EQ(s["stored"]["SelfVoicing"], 1);
    EXPECT_EQ(s["spoken"],
              (Lines{"Self-voicing on.", "Name the planets.", "Star Gazer: fancy a round?",
                     "Answer 1: Sure thing! Answer 2: Bring it on!"}));
    game.cmd("key v");
    s = game.state();
    EXPECT_EQ(s["stored"]["SelfVoicing"], 0);
    EXPECT_EQ(s["spoken"], (Lines{"Self-voicing off."}));
    EXPECT_EQ(heard(game, {"tap bottom", "wait 7"}), Lines{});
}

TEST(SelfVoicing, EmojiAreLeftOutAndLinesJoined) {
    const std::pair<const char*, const char*> cases[] = {
        {"oh, a reply! 😳 \nnobody ever writes back", "oh, a reply! nobody ever writes back"},
        {"❤️", ""},
        {"👨‍👩‍👧 family 🇫🇷 trip", "family trip"},
        {"I'm Tom! your number \nwas in a bottle at sea 🥠", "I'm Tom! your number was in a bottle at sea"},
        {"⏱ 5 minutes…", "5 minutes…"},
        {"Café ×3", "Café ×3"},
    };
    for (const auto& [text, plain] : cases) EXPECT_EQ(engine::PlainText(text), plain) << text;
    EXPECT_EQ(say::Bubble("Guide", "🤠"), "") << "a bubble of emoji alone is not said";
}

// A screen reader's buttons are named as the live region words the same texts: without emoji,
// and without the text of another control drawn inside (the settings pill on the start screen).
TEST(SelfVoicing, ControlNamesLeaveOutEmojiAndTheControlsInside) {
    const FixtureLevels fixtures;
    GameHarness game;
    game.pastSplash();
    engine::Engine& e = game.session->engine();
    EXPECT_EQ(engine::ControlName(e, engine::Role::Start), "Level 0, Give it a chance, TAP TO START");
    EXPECT_EQ(engine::ControlName(e, engine::Role::Settings), "Settings");
}

namespace {

// A speech service with voices for some languages only.
struct SomeVoices final : engine::SpeechOutput {
    std::vector<std::string> languages;
    int asked = 0;
    void speak(const std::string&, bool) override {}
    std::optional<bool> hasVoice(const std::string& code) override {
        ++asked;
        return std::ranges::any_of(languages, [&](const std::string& l) { return engine::VoiceSpeaks(l, code); });
    }
};

int warningsAbout(const nlohmann::json& s, const std::string& needle) {
    int n = 0;
    for (const auto& line : s["log"]) n += line["level"] == "warning" && line["text"].get<std::string>().find(needle) != std::string::npos;
    return n;
}

}  // namespace

TEST(SelfVoicing, ALanguageNoVoiceSpeaksIsNoticedOnceInWritingAndInTheLog) {
    SomeVoices voices;
    voices.languages = {"en-US", "de_DE"};
    GameHarness game({{"SelfVoicing", 1}}, "nofill", engine::RuntimePlatform::Other, nullptr, &voices);
    game.pastSplash();
    auto s = game.state();
    EXPECT_EQ(s["shown"]["voiceless"], false) << "English has a voice";
    EXPECT_EQ(warningsAbout(s, "No voice speaks"), 0);

    game.cmd("language ja");
    ASSERT_TRUE(game.tap("start"));
    game.wait(0.5);
    s = game.state();
    EXPECT_EQ(s["shown"]["voiceless"], true);
    EXPECT_EQ(s["labels"]["voiceless"], "この端末には日本語の音声がないため、読み上げは無音になります。");
    EXPECT_EQ(warningsAbout(s, "No voice speaks 'ja'"), 1) << s["log"].dump();
    game.wait(SelfVoicing::kNoticeSeconds);
    EXPECT_EQ(game.state()["shown"]["voiceless"], false) << "the notice goes after a few seconds";

    // Back and forth: German has its voice; Japanese was said once, and is not asked about again.
    game.cmd("language de");
    game.wait(3.0);
    const int asked = voices.asked;
    game.cmd("language ja");
    game.wait(3.0);
    s = game.state();
    EXPECT_EQ(s["shown"]["voiceless"], false);
    EXPECT_EQ(warningsAbout(s, "No voice speaks"), 0) << s["log"].dump();
    EXPECT_EQ(voices.asked, asked);
}

TEST(SelfVoicing, AVoiceOfAnyRegionSpeaksItsLanguage) {
    const struct {
        const char* voice;
        const char* code;
        bool speaks;
    } cases[] = {{"ja-JP", "ja", true}, {"ja", "ja", true},     {"JA_jp", "ja", true}, {"pt-PT", "pt-BR", true},
                 {"en-US", "ja", false}, {"jam", "ja", false}, {"", "ja", false},
                 {"ar-SA", "ar", true},  {"ar", "ar", true},     {"arn", "ar", false}};
    for (const auto& c : cases) EXPECT_EQ(engine::VoiceSpeaks(c.voice, c.code), c.speaks) << c.voice << " " << c.code;
}

TEST(SelfVoicing, ArabicIsLeftToItsVoiceWhereOneSpeaksItAndNoticedOnceWhereNone) {
    for (const bool voiced : {true, false}) {
        SomeVoices voices;
        voices.languages = voiced ? std::vector<std::string>{"en-US", "ar-EG"} : std::vector<std::string>{"en-US"};
        GameHarness game({{"SelfVoicing", 1}}, "nofill", engine::RuntimePlatform::Other, nullptr, &voices);
        game.pastSplash();
        game.cmd("language ar");
        ASSERT_TRUE(game.tap("start"));
        game.wait(0.5);
        const auto s = game.state();
        EXPECT_EQ(s["shown"]["voiceless"], !voiced) << (voiced ? "with" : "without") << " an Arabic voice";
        EXPECT_EQ(warningsAbout(s, "No voice speaks 'ar'"), voiced ? 0 : 1) << s["log"].dump();
        if (!voiced) {
            EXPECT_EQ(s["labels"]["voiceless"], "لا يوجد على هذا الجهاز صوت يتحدث هذه اللغة، لذا تبقى القراءة بصوت عالٍ صامتة.");
        }
    }
}
