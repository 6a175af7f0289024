// The player's sound and music switches: stored, honoured, changed by the panel and the M key.
#include <filesystem>

#include "GameHarness.h"
#include "flow/SettingsPanel.h"
#include "flow/UIManager.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "support/ChildGame.h"
#include "support/LevelFiles.h"

namespace {

// What reaches the audio device.
struct RecordedAudio : engine::AudioOutput {
    std::vector<std::string> effects;
    int musicStarts = 0, musicStops = 0;
    void playEffect(const std::string& clip, float) override { effects.push_back(clip); }
    void playMusic(const std::string&, float, bool) override { ++musicStarts; }
    void stopMusic() override { ++musicStops; }
};

std::vector<std::string> sounds(GameHarness& game) {
    return game.state()["sounds"];
}

int warnings(const nlohmann::json& state) {
    int n = 0;
    for (const auto& line : state["log"]) n += line["level"] == "warning";
    return n;
}

bool panelShown(GameHarness& game) {
    const engine::GameObject* close = game.session->engine().role(engine::Role::Close);
    return close && close->activeInHierarchy();
}

}  // namespace

TEST(Settings, AClipThatIsOffIsNeitherPlayedNorReported) {
    const FixtureLevels fixtures;
    struct Case {
        std::map<std::string, int> stored;
        bool effects, music;
    };
    const Case cases[] = {
        {{}, true, true},
        {{{"SoundOn", 0}}, false, true},
        {{{"MusicOn", 0}}, true, false},
        {{{"SoundOn", 0}, {"MusicOn", 0}}, false, false},
        {{{"SoundOn", 1}, {"MusicOn", 1}}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(nlohmann::json(c.stored).dump());
        RecordedAudio audio;
        GameHarness game(c.stored, "fill", engine::RuntimePlatform::Other, &audio);
        const std::vector<std::string> atLoad = sounds(game);
        EXPECT_EQ(atLoad, c.music ? std::vector<std::string>{"music"} : std::vector<std::string>{});
        game.startLevel(6);
        sounds(game);
        audio.effects.clear();
        ASSERT_TRUE(game.tap("bottom"));
        game.wait(6.0);
        // The press, the opening's second line, her bubble, his reply.
        const std::vector<std::string> effects{"click", "swipe", "send", "swipe"};
        EXPECT_EQ(sounds(game), c.effects ? effects : std::vector<std::string>{});
        EXPECT_EQ(audio.effects, c.effects ? effects : std::vector<std::string>{});
        EXPECT_EQ(audio.musicStarts, c.music ? 2 : 0) << "the scene's music starts again with each load";
    }
}

TEST(Settings, TheMKeyTurnsBothOffIfEitherIsOnAndElseBothOn) {
    const std::tuple<int, int, int> cases[] = {{1, 1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const auto& [sound, music, after] : cases) {
        RecordedAudio audio;
        GameHarness game({{"SoundOn", sound}, {"MusicOn", music}}, "fill", engine::RuntimePlatform::Other,
                         &audio);
        game.pastSplash();
        sounds(game);
        const int starts = audio.musicStarts;
        EXPECT_EQ(game.cmd("key m"), (nlohmann::json{{"ok", "key m"}}));
        const auto s = game.state();
        EXPECT_EQ(s["stored"]["SoundOn"], after) << sound << music;
        EXPECT_EQ(s["stored"]["MusicOn"], after) << sound << music;
        EXPECT_EQ(audio.musicStops, music && !after ? 1 : 0) << "music stops at once";
        EXPECT_EQ(audio.musicStarts - starts, !music && after ? 1 : 0) << "and starts at once";
        EXPECT_EQ(s["sounds"], after && !music ? nlohmann::json{"music"} : nlohmann::json::array());
    }
}

TEST(Settings, ThePanelOpensFromTheStartScreenAndEachRowSwitchesOneChoice) {
    GameHarness game;
    game.pastSplash();
    EXPECT_FALSE(game.tap("sound")) << "the panel is closed";
    ASSERT_TRUE(game.tap("settings"));
    EXPECT_TRUE(panelShown(game));
    EXPECT_FALSE(game.tap("start")) << "the panel covers the start screen";
    ASSERT_TRUE(game.tap("music"));
    auto s = game.state();
    EXPECT_EQ(s["stored"]["MusicOn"], 0);
    EXPECT_FALSE(s["stored"].contains("SoundOn"));
    ASSERT_TRUE(game.tap("sound"));
    ASSERT_TRUE(game.tap("sound"));
    EXPECT_EQ(game.state()["stored"]["SoundOn"], 1);
    EXPECT_EQ(game.cmd("key enter")["ok"], "key enter");
    EXPECT_FALSE(panelShown(game)) << "Enter closes the panel first";
    ASSERT_TRUE(game.tap("settings"));
    ASSERT_TRUE(game.tap("close"));
    EXPECT_FALSE(panelShown(game));
    ASSERT_TRUE(game.tap("start"));
    EXPECT_FALSE(game.tap("settings")) << "only on the start screen";
}

// The panel's keys: the back key and Enter with no focus close it (the back key quits nothing on
// Android while it is open); Enter on a focused switch switches it and leaves the panel open.
TEST(Settings, BackAndEnterCloseThePanelAndEnterOnAFocusedSwitchSwitchesIt) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        bool open;
        int soundOn;  // -1: never stored
    };
    const Case cases[] = {
        {"back", {"key back"}, false, -1},
        {"enter without focus", {"key enter"}, false, -1},
        {"enter on the sound switch", {"key tab", "key tab", "key enter"}, true, 0},
        {"back after switching", {"key tab", "key tab", "key enter", "key back"}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game({}, "fill", engine::RuntimePlatform::Android);
        game.pastSplash();
        ASSERT_TRUE(game.tap("settings"));
        EXPECT_EQ(game.state()["screen"], "settings");
        for (const std::string& key : c.keys) game.cmd(key);
        game.cmd("wait 0.1");
        const auto s = game.state();
        EXPECT_EQ(panelShown(game), c.open);
        EXPECT_EQ(s["screen"], c.open ? "settings" : "start");
        EXPECT_FALSE(s["quit"]) << "the back key closed the panel instead";
        if (c.soundOn < 0)
            EXPECT_FALSE(s["stored"].contains("SoundOn"));
        else
            EXPECT_EQ(s["stored"]["SoundOn"], c.soundOn);
    }
}

TEST(Settings, ADamagedSwitchReadsAsOnWithOneWarning) {
    GameHarness game({{"SoundOn", 7}, {"MusicOn", -1}});
    auto s = game.state();
    EXPECT_EQ(s["sounds"], nlohmann::json{"music"});
    EXPECT_EQ(warnings(s), 2) << s["log"].dump();
    game.pastSplash();
    ASSERT_TRUE(game.tap("start"));
    EXPECT_EQ(game.state()["sounds"], nlohmann::json{"click"});
}

TEST(Settings, EveryKeyTheWindowKnowsIsAcceptedByName) {
    GameHarness game;
    for (const char* key : {"back", "enter", "space", "1", "2", "left", "right", "r", "m"})
        EXPECT_EQ(game.cmd(std::string("key ") + key), (nlohmann::json{{"ok", std::string("key ") + key}}));
    EXPECT_TRUE(game.cmd("key f12").contains("error"));
}

TEST(Settings, SurviveAKillRightAfterTheyChange) {
    const auto data =
        std::filesystem::temp_directory_path() / ("two-replies-settings-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    const std::vector<std::string> args{"--headless", "--data-dir", data.string()};
    {
        ChildGame game(args);
        game.send("wait 3.1");
        game.send("tap settings");
        game.send("tap music");
        game.kill();
    }
    {
        ChildGame game(args);
        EXPECT_EQ(game.send("state")["stored"].value("MusicOn", -1), 0);
        game.send("key m");
        game.kill();
    }
    {
        ChildGame game(args);
        const auto s = game.send("state");
        EXPECT_EQ(s["stored"].value("SoundOn", -1), 0);
        EXPECT_EQ(s["stored"].value("MusicOn", -1), 0);
        EXPECT_EQ(s["sounds"], nlohmann::json::array()) << "no music after the restart";
        game.send("quit");
    }
    std::filesystem::remove_all(data);
}

TEST(Settings, WithReducedMotionBubblesAppearAtOnce) {
    for (const int reduced : {0, 1}) {
        GameHarness game({{"ReducedMotion", reduced}});
        game.startLevel(6);
        const engine::GameObject& bubble = *UIManager::Instance->_boyMessageWindow->child(0);
        const auto* arrival = bubble.GetComponent<engine::Animator>();
        ASSERT_NE(arrival, nullptr);
        EXPECT_EQ(arrival->isActiveAndEnabled(), reduced == 0) << reduced;
    }
}

TEST(Settings, ARowOfMoreThanTwoChoicesNamesTheChosenOneAndPressesMoveToTheNext) {
    int chosen = 0;
    const SettingEntry entry{"Text size",
                             engine::Role::Sound,  // any role: the row's press is called directly
                             {"Small", "Medium", "Large"},
                             [&chosen] { return chosen; },
                             [&chosen](int c) { chosen = c; }};
    engine::Label name;
    SettingsPanel panel;
    panel.rows.push_back({entry, nullptr, nullptr, nullptr, &name});
    std::vector<std::string> seen;
    for (int press = 0; press < 4; ++press) {
        panel.Show();
        seen.push_back(name.text);
        SettingsPanel::Next(entry);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Small", "Medium", "Large", "Small"}));
}
