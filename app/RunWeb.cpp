// The game in a browser: in its page's canvas on the browser's clock, with the page's layer for
// screen readers. The browser owns the main loop, so what the frames use lives as long as the page.
#include "app/GameStart.h"
#include "backends/sandbox_ads/FileAnalytics.h"
#include "backends/sdl/DataFolder.h"
#include "backends/sdl/MixerAudio.h"
#include "backends/web/AccessiblePage.h"
#include "backends/web/BrowserLoop.h"
#include "backends/web/BrowserSpeech.h"
#include "backends/web/LocalStorageSettingsStore.h"

int RunGame(const Options& options) {
    // --- start-up: the log, the store, the window, the page's layer and the session
    static engine::Log bootLog;
    bootLog.collect = true;
    bootLog.echoToStderr = true;
    const std::string dataDir = DefaultDataDir();
    ShowLanguageBeforeTheStore(options);
    static std::unique_ptr<LocalStorageSettingsStore> store = OpenSettingsStore(dataDir, bootLog);
    static FileAnalytics analytics(dataDir, bootLog);
    static BrowserSpeech speech(bootLog);
    static DeferredAudio audio(sdl::DataFolder(), bootLog);
    WindowOptions wo;
    wo.assetsDir = sdl::DataFolder();
    wo.fillScreen = true;  // a phone's whole screen, whatever its shape
    wo.filesArriving = true;
    static std::unique_ptr<Window> window = OpenGameWindow(wo, bootLog);
    if (!window) return 1;
    static AccessiblePage page;
    SessionConfig config = ConfigFor(options, *store, analytics, &audio, &speech);
    config.screenReader = &page;
    config.languageFiles = [](const std::string& code) {
        const BrowserLanguage language = BrowserLanguageFiles(code);
        if (language.broughtFont) window->FilesArrived();  // its font, opened with the others
        return language.files;
    };
    static std::unique_ptr<Session> session = StartSession(config, bootLog);
    if (!session) return 1;

    // --- the loop: one frame each time the browser calls; the page stops calling when it closes
    engine::Engine& e = session->engine();
    // What the start screen shows and the sounds come after the first frame: the splash waits
    // for the first, and the sound opens with the second.
    e.arrivingFiles() = {false, 0.0f};
    if (BrowserHasTouch()) e.setLastInput(engine::InputKind::Touch);
    RunBrowserLoop([&e](std::int64_t elapsed) {
        const SafeArea safe = BrowserSafeArea();
        window->SetSafeArea(safe.top, safe.right, safe.bottom, safe.left);
        const PageFiles files = BrowserPageFiles();
        if (files.startScreenIn && !e.arrivingFiles().complete) window->FilesArrived();
        e.arrivingFiles() = {files.startScreenIn, files.startScreenFraction};
        if (files.soundsIn) audio.open();
        if (e.quitRequested() || !window->PumpEvents(e)) return false;
        StepAndDraw(e, *window, elapsed);
        page.update(e, *window);
        return true;
    }, [] { store->writeBack(); });
    return 0;
}
