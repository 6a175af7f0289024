// The player's language: every level played in each translation shows only its words; the settings row,
// the driver, the command line and the system's locale each choose it; a stored choice survives a kill.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <unistd.h>

#include "GameHarness.h"
#include "content/Language.h"
#include "content/LevelTables.h"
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
    // A level text its translator has not written yet (a writer's new line) shows in English.
    const Translation translation(std::string(poName), ShippedPoText(poName));
    const auto english = [&](std::string_view context, std::string_view text, std::string_view id = {}) {
        if (!text.empty() && !translation.find(context, id.empty() ? text : id)) out.texts.insert(std::string(text));
    };
    for (int i = 0; i < kCatalogueSize; ++i) {
        const LevelTables& level = ShippedTables(i);
        const EntryTextIds& ids = level.entryIds;
        english(ids.title, level.entry.levelTitle);
        english(ids.correspondent, level.entry.boyTitle);
        for (std::size_t line = 0; line < level.entry.openingLines.size(); ++line)
            english(ids.opens[line], level.entry.openingLines[line]);
        english(ids.topLabel, level.entry.topLabel);
        english(ids.bottomLabel, level.entry.bottomLabel);
        for (std::size_t r = 0; r < level.rows.size() && r < level.rowIds.size(); ++r) {
            const ScriptStep& row = level.rows[r];
            const RowTextIds& rowIds = level.rowIds[r];
            english(rowIds.echo, row.echo, rowIds.echoLabel);
            if (row.reply) english(rowIds.reply, *row.reply);
            english(rowIds.topAnswer, row.topAnswer);
            english(rowIds.bottomAnswer, row.bottomAnswer);
        }
    }
    return out;
}

// A shipped level text in a language, read from its .po now: its translation, or the English the game
// shows until a translator writes one.
std::string InLanguage(std::string_view poName, std::string_view context, std::string_view english) {
    return std::string(Translation(std::string(poName), ShippedPoText(poName)).text(context, english));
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

// The lose card and its rewind, which no winning path reaches: level 6 lost as soon as it can be.
TEST(Languages, TheLoseCardShowsOnlyTheChosenLanguage) {
    const std::vector<std::string> loss = ShortestPath(6, StepResult::Kind::Lose);
    ASSERT_FALSE(loss.empty());
    InEachTranslation([&](const ShippedLanguage& language, const Words& words, GameHarness& game) {
        game.startLevel(6);
        for (std::size_t i = 0; i + 1 < loss.size(); ++i) {
            ASSERT_TRUE(game.tap(loss[i]));
            game.wait(6.0);
        }
        ASSERT_TRUE(game.tap(loss.back()));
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
    const LevelTables& level0 = ShippedTables(0);
    EXPECT_EQ(s["labels"]["start_title"], InLanguage("es.po", level0.entryIds.title, level0.entry.levelTitle));
    EXPECT_EQ(s["labels"]["start_level"], "Nivel 0");
    ASSERT_TRUE(game.tap("close"));
    ASSERT_TRUE(game.tap("start"));
    game.wait(2.0);
    EXPECT_EQ(game.state()["labels"]["boy_title"],
              InLanguage("es.po", level0.entryIds.correspondent, level0.entry.boyTitle));
}

// A page fetches a language's files when it is chosen: the current language stays while they come and
// shows the chosen one at once when they are in; files that could not be had keep the current language
// and put the row back, and the next press fetches again.
TEST(Languages, AChosenLanguageShowsOnceItsFilesAreInAndAFailedDownloadKeepsTheCurrentOne) {
    GameHarness game;
    std::map<std::string, engine::LanguageFiles> files{{"es", engine::LanguageFiles::Coming},
                                                       {"pt-BR", engine::LanguageFiles::Coming}};
    std::vector<std::string> asked;
    game.session->engine().languageSources().files = [&](const std::string& code) {
        asked.push_back(code);
        return files.contains(code) ? files[code] : engine::LanguageFiles::In;
    };
    const LevelTables& level0 = ShippedTables(0);
    const auto title = [&](std::string_view poName) {
        return InLanguage(poName, level0.entryIds.title, level0.entry.levelTitle);
    };
    game.pastSplash();
    ASSERT_TRUE(game.tap("settings"));
    ASSERT_TRUE(game.tap("language"));  // English: built in
    ASSERT_TRUE(game.tap("language"));  // Español: on its way
    game.wait(2.0);
    auto s = game.state();
    EXPECT_EQ(s["stored"]["Language"], 2);
    EXPECT_EQ(s["labels"]["start_title"], level0.entry.levelTitle) << "English while Spanish comes";
    EXPECT_EQ(asked.front(), "en");
    files["es"] = engine::LanguageFiles::In;
    game.wait(1.0 / 60);
    EXPECT_EQ(game.state()["labels"]["start_title"], title("es.po")) << "at once when it is in";

    ASSERT_TRUE(game.tap("language"));  // Português (Brasil): it fails
    game.wait(1.0);
    files["pt-BR"] = engine::LanguageFiles::Failed;
    game.wait(1.0 / 60);
    s = game.state();
    EXPECT_EQ(s["labels"]["start_title"], title("es.po"));
    EXPECT_EQ(s["stored"]["Language"], 2) << "the row goes back to the language shown";
    asked.clear();
    game.wait(1.0);
    EXPECT_TRUE(asked.empty()) << "no asking once it failed";
    files["pt-BR"] = engine::LanguageFiles::In;
    ASSERT_TRUE(game.tap("language"));
    game.wait(1.0 / 60);
    EXPECT_EQ(game.state()["labels"]["start_title"], title("pt_BR.po")) << "fetched again on the next press";
}

// Level 6's way to a win, whatever its words: English up to the switch, German from the next bubble.
TEST(Languages, AChangeInAChatShowsFromTheNextBubble) {
    const LevelTables& quiz = ShippedTables(6);
    const std::vector<std::string> path = WinningPath(6);
    ASSERT_GE(path.size(), 2u);
    const auto rowOf = [&](const std::string& press, int top, int bottom) {
        const AnswerButton button = press == "top" ? AnswerButton::Top : AnswerButton::Bottom;
        const ScriptStep* row = FindStep(quiz.rows, button, press == "top" ? top : bottom);
        EXPECT_TRUE(row) << press;
        return row ? std::size_t(row - quiz.rows.data()) : 0;
    };
    const std::size_t first = rowOf(path[0], 1, 2);
    const ScriptStep& firstRow = quiz.rows[first];
    const std::size_t second = rowOf(path[1], firstRow.result.nextTop, firstRow.result.nextBottom);
    const ScriptStep& secondRow = quiz.rows[second];
    ASSERT_TRUE(firstRow.reply && secondRow.reply);

    GameHarness game;
    game.startLevel(6);
    ASSERT_TRUE(game.tap(path[0]));
    game.wait(6.0);
    EXPECT_EQ(game.cmd("language de")["ok"], "language de");
    ASSERT_TRUE(game.tap(path[1]));
    game.wait(6.0);
    const auto chat = game.state()["chat"];
    const std::size_t opening = quiz.entry.openingLines.size();
    ASSERT_EQ(chat.size(), opening + 4);
    EXPECT_EQ(chat[opening]["text"], std::string(firstRow.echo));
    EXPECT_EQ(chat[opening + 1]["text"], std::string(*firstRow.reply));
    EXPECT_EQ(chat.back()["text"], InLanguage("de.po", quiz.rowIds[second].reply, *secondRow.reply));
    EXPECT_EQ(game.state()["labels"]["left"], InLanguage("de.po", quiz.rowIds[second].topAnswer, secondRow.topAnswer));
    // While the shipped level is translated, the switch shows: his reply reads otherwise in German.
    if (Translation("de", ShippedPoText("de.po")).find(quiz.rowIds[second].reply, *secondRow.reply)) {
        EXPECT_NE(chat.back()["text"], std::string(*secondRow.reply));
    }
}

TEST(Languages, ADamagedStoredChoiceIsTheSystemsWithOneWarning) {
    GameHarness game({{"Language", 42}});
    const auto s = game.state();
    int warnings = 0;
    for (const auto& line : s["log"]) warnings += line["text"].get<std::string>().find("\"Language\"") != std::string::npos;
    EXPECT_EQ(warnings, 1) << s["log"].dump();
    game.pastSplash();
    EXPECT_EQ(game.state()["labels"]["start_title"], std::string(ShippedTables(0).entry.levelTitle));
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

std::string LevelZeroTitleIn(std::string_view poName) {
    const LevelTables& level0 = ShippedTables(0);
    return InLanguage(poName, level0.entryIds.title, level0.entry.levelTitle);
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
        EXPECT_EQ(game.send("state")["labels"]["start_title"], LevelZeroTitleIn("de.po")) << "the locale's German";
        game.send("quit");
    }
    {
        ChildGame game({"--headless", "--data-dir", data.string(), "--language", "pt_BR"});
        const auto s = game.send("state");
        EXPECT_EQ(s["labels"]["start_title"], LevelZeroTitleIn("pt_BR.po"));
        EXPECT_EQ(s["labels"]["start_level"], "Nível 0");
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
        EXPECT_EQ(s["labels"]["start_title"], LevelZeroTitleIn("pt_BR.po"));
        EXPECT_EQ(s["labels"]["start_level"], "Nível 0");
        game.send("quit");
    }
    std::filesystem::remove_all(data);
}

}  // namespace
