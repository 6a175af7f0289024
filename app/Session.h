// One run of the game with its services: the engine, the scene, the local ad service and the
// command driver. The app's headless and scripted modes and the behaviour tests all use it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backends/headless/Driver.h"
#include "backends/headless/SpeechRecorder.h"
#include "platform/Engine.h"

class SandboxAdService;
class Window;

struct SessionConfig {
    engine::SettingsStore* store = nullptr;
    engine::Analytics* analytics = nullptr;
    engine::AudioOutput* audio = nullptr;  // null: silent
    engine::SpeechOutput* speech = nullptr;        // null: nothing is said aloud
    engine::SpeechOutput* screenReader = nullptr;  // the web page's live region, or null
    std::string adsMode = "fill";
    engine::RuntimePlatform platform = engine::RuntimePlatform::Other;
    std::uint32_t seed = 1;
    int fps = 60;
    std::string assetsDir;
    std::string systemLanguage = "en";  // a shipped language's code
    std::string language;               // --language: this run's, or empty
    // Where a chosen language's files are (a page's downloads); null: all are in.
    std::function<engine::LanguageFiles(const std::string&)> languageFiles;
    // Collect sounds, ad calls and log lines for the driver's snapshots.
    bool journal = false;
    // Runs before each frame the driver runs (a watched level file is looked at there).
    std::function<void(engine::Engine&)> betweenFrames;
};

class Session {
public:
    explicit Session(const SessionConfig& config);
    ~Session();

    engine::Engine& engine() { return *engine_; }
    // Drives frames through the window when one is attached (scripted window mode).
    void attachWindow(Window* window) { window_ = window; }
    Driver& driver();  // made when first asked for
    // One driver command, answered as JSON.
    nlohmann::json command(const std::string& line);

private:
    std::optional<std::string> shot(const std::string& file);

    SessionConfig config_;
    std::unique_ptr<SandboxAdService> ads_;
    SpeechRecorder speech_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<Driver> driver_;
    Window* window_ = nullptr;
    std::unique_ptr<Window> offscreen_;
};
