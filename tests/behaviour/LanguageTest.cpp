// The player's language: every level played in each translation shows only its words; the settings row,
// the driver, the command line and the system's locale each choose it; a stored choice survives a kill.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <unistd.h>

#include "GameHarness.h"
#include "content/Language.h"
#include "content/Texts.h"
#include "content/Translation.h"
#include "platform/Controls.h"
#include "platform/Engine.h"
#include "support/ChildGame.h"
#include "support/WinningPath.h"

namespace {

// Every text a translation gives, and a pattern for each one with a number in it ("Nivel %d").
struct Words {
    std::set<std::string> texts;
    std::vector<std::regex> counted;
    bool has(const std::string& shown) const {
        if (texts.contains(shown) || std::regex_match(shown, std::regex("[0-9]*"))) return true;
        return std::ranges::any_of(counted, [&](const std::regex& r) { return std::regex_match(shown, r); });
    }
};

Words WordsOf(std::string_view poName) {
    Words out;
    std::vector<PoProblem> problems;
    for (const PoEntry& e : ParsePo(ShippedPoText(poName), problems))
        for (const std::string& s : e.strs) {
            out.texts.insert(s);
            if (s.find("%d") != std::string::npos) {
                std::string pattern;
                for (const char c : s) pattern += std::string(std::strchr(".^$|()[]{}*+?\\", c) && c ? "\\" : "") + c;
                out.counted.emplace_back(std::regex(std::regex_replace(pattern, std::regex("%d"), "[0-9]+")));
            }
        }
    EXPECT_TRUE(problems.empty()) << poName;
    return out;
}

// What the player reads: the bubbles, the buttons, the header, the start card, his status, the hint's
// chip and the lose card's rewind where they show.
std::vector<std::string> ShownTexts(const nlohmann::json& s) {
    std::vector<std::string> out;
    for (const auto& bubble : s["chat"]) out.push_back(bubble["text"]);
    for (const char* label : {"left", "right", "boy_title", "level_name", "start_title", "start_level", "level"})
        if (const std::string text = s["labels"][label]; !text.empty()) out.push_back(text);
    for (const char* control : {"hint", "rewind"})
        if (s["shown"][control] == true) out.push_back(s["labels"][control]);
    if (s["shown"]["start"] == false) out.push_back(s["status"]);
    return out;
}

// A game past its splash in each translation, chosen as the driver chooses, with that translation's words.
template <class Play>
void InEachTranslation(const Play& play) {
    for (const ShippedLanguage& language : ShippedLanguages()) {
        if (language.poName.empty()) continue;
        const Words words = WordsOf(language.poName);
        GameHarness game({}, "nofill");
        game.pastSplash();
        game.cmd("language " + std::string(language.code));
        play(language, words, game);
    }
}

TEST(Languages, EveryLevelsWinningPathShowsOnlyTheChosenLanguage) {
    InEachTranslation([](const ShippedLanguage& language, const Words& words, GameHarness& game) {
        std::set<std::string> foreign;
        const auto look = [&] {
            for (const std::string& text : ShownTexts(game.state()))
                if (!words.has(text)) foreign.insert(text);
        };
        for (int level = 0; level < kScriptedLevels; ++level) {
            look();
            ASSERT_TRUE(game.tap("start"));
            game.wait(2.0);
            for (const auto& press : WinningPath(level)) {
                look();
                ASSERT_TRUE(game.tap(press)) << language.code << " level " << level;
                game.wait(6.0);
            }
            look();
            game.wait(3.0);
            ASSERT_TRUE(game.state()["shown"]["win"]) << language.code << " level " << level;
            game.wait(1.0);
            ASSERT_TRUE(game.tap("next"));
            game.wait(1.0 / 60);
        }
        EXPECT_TRUE(foreign.empty()) << language.code << " shows texts that are not its own, the first: \""
                                     << (foreign.empty() ? "" : *foreign.begin()) << "\" (" << foreign.size()
                                     << " in all)";
    });
}

// The lose card and its rewind, which no winning path reaches: the quiz lost at its first question.
TEST(Languages, TheLoseCardShowsOnlyTheChosenLanguage) {
    InEachTranslation([](const ShippedLanguage& language, const Words& words, GameHarness& game) {
        game.startLevel(6);
        ASSERT_TRUE(game.tap("bottom"));
        game.wait(6.0);
        ASSERT_TRUE(game.tap("top"));
        game.wait(12.0);
        const auto s = game.state();
        ASSERT_TRUE(s["shown"]["lose"] == true && s["shown"]["rewind"] == true) << language.code << " " << s["screen"];
        for (const std::string& text : ShownTexts(s))
            EXPECT_TRUE(words.has(text)) << language.code << " shows \"" << text << "\", not its own";
        EXPECT_NE(s["labels"]["rewind"], "⏪ Rewind · 30") << language.code;
    });
}

TEST(Languages, TheSettingsRowIsStoredAndShownOnTheStartScreenAtOnce) {
    GameHarness game;
    game.pastSplash();
    ASSERT_TRUE(game.tap("settings"));
    // System (absent), English, Español: two presses.
    ASSERT_TRUE(game.tap("language"));
    ASSERT_TRUE(game.tap("language"));
    game.wait(1.0 / 60);
    const auto s = game.state();
    EXPECT_EQ(s["stored"]["Language"], 2);
    EXPECT_EQ(s["labels"]["start_title"], "Mente abierta");
    EXPECT_EQ(s["labels"]["start_level"], "Nivel 0");
    ASSERT_TRUE(game.tap("close"));
    ASSERT_TRUE(game.tap("start"));
    game.wait(2.0);
    EXPECT_EQ(game.state()["labels"]["boy_title"], "Desconocido");
}

TEST(Languages, AChangeInAChatShowsFromTheNextBubble) {
    GameHarness game;
    game.startLevel(6);
    ASSERT_TRUE(game.tap("bottom"));
    game.wait(6.0);
    EXPECT_EQ(game.cmd("language de")["ok"], "language de");
    ASSERT_TRUE(game.tap("bottom"));  // "7", the same in both
    game.wait(6.0);
    const auto chat = game.state()["chat"];
    ASSERT_GE(chat.size(), 6u);
    EXPECT_EQ(chat[2]["text"], "Let's go!");
    EXPECT_EQ(chat[3]["text"], "Okay, first question:\nHow many continents \nare there?");
    EXPECT_EQ(chat.back()["text"], "Richtig! \nNächste Frage: \nNenn das größte Land");
    EXPECT_EQ(game.state()["labels"]["left"], "Afrika");
}

TEST(Languages, ADamagedStoredChoiceIsTheSystemsWithOneWarning) {
    GameHarness game({{"Language", 42}});
    const auto s = game.state();
    int warnings = 0;
    for (const auto& line : s["log"]) warnings += line["text"].get<std::string>().find("\"Language\"") != std::string::npos;
    EXPECT_EQ(warnings, 1) << s["log"].dump();
    game.pastSplash();
    EXPECT_EQ(game.state()["labels"]["start_title"], "Be open minded");
    EXPECT_EQ(game.cmd("language xx").value("error", ""),
              "language: 'xx' is not one the game speaks (en, es, pt-BR, de, fr, ja, ar)");
}

TEST(Languages, TheSettingsRowReachesArabicWhichMirrorsTheLayoutAtOnce) {
    GameHarness game;
    game.pastSplash();
    ASSERT_TRUE(game.tap("settings"));
    engine::Engine& engine = game.session->engine();
    // System, English, Español, Português (Brasil), Deutsch, Français, 日本語, العربية.
    for (int press = 0; press < 7; ++press) ASSERT_TRUE(game.tap("language"));
    game.wait(1.0 / 60);
    EXPECT_EQ(game.state()["stored"]["Language"], 7);
    EXPECT_NE(engine::ControlName(engine, engine::Role::Language).find("العربية"), std::string::npos)
        << engine::ControlName(engine, engine::Role::Language);
    EXPECT_TRUE(engine.display().rightToLeft);
    ASSERT_TRUE(game.tap("language"));  // round to the system's, English here
    game.wait(1.0 / 60);
    EXPECT_FALSE(engine.display().rightToLeft);
    EXPECT_EQ(game.state()["labels"]["start_title"], "Be open minded");
}

std::filesystem::path Scratch(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / ("two-replies-" + std::string(name) + "-" +
                                                              std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

TEST(Languages, TheCommandLineAndTheSystemsLocaleChooseTheLanguageAndNeitherIsStored) {
    const auto data = Scratch("language-args");
    setenv("LANG", "de_DE.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANGUAGE");
    {
        ChildGame game({"--headless", "--data-dir", data.string()});
        const auto s = game.send("wait 3.1");
        EXPECT_EQ(game.send("state")["labels"]["start_title"], "Sei offen") << "the locale's German";
        game.send("quit");
    }
    {
        ChildGame game({"--headless", "--data-dir", data.string(), "--language", "pt_BR"});
        const auto s = game.send("state");
        EXPECT_EQ(s["labels"]["start_title"], "Tenha a mente aberta");
        EXPECT_FALSE(s["stored"].contains("Language"));
        game.send("quit");
    }
    unsetenv("LANG");
    std::filesystem::remove_all(data);
}

TEST(Languages, AStoredChoiceSurvivesAKillRightAfterTheSettingsTap) {
    const auto data = Scratch("language-kill");
    const std::vector<std::string> args{"--headless", "--data-dir", data.string()};
    {
        ChildGame game(args);
        game.send("wait 3.1");
        game.send("tap settings");
        game.send("tap language");
        game.send("tap language");
        game.send("tap language");  // Português (Brasil)
        game.kill();
    }
    {
        ChildGame game(args);
        const auto s = game.send("state");
        EXPECT_EQ(s["stored"].value("Language", -1), 3);
        EXPECT_EQ(s["labels"]["start_title"], "Tenha a mente aberta");
        game.send("quit");
    }
    std::filesystem::remove_all(data);
}

}  // namespace
