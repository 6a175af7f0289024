#include "app/App.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/ContentFit.h"
#include "app/Options.h"
#include "app/Session.h"
#include "backends/sandbox_ads/FileAnalytics.h"
#include "backends/sdl/MixerAudio.h"
#include "backends/sdl/Window.h"
#ifdef __EMSCRIPTEN__
#include "backends/web/BrowserLoop.h"
#include "backends/web/LocalStorageSettingsStore.h"
#else
#include "backends/sqlite/SqliteSettingsStore.h"
#endif
#include "content/ContentCheck.h"
#include "content/ConversationMap.h"

namespace {

std::string defaultDataDir() {
    char* path = SDL_GetPrefPath("TwoReplies", "two-replies");
    std::string out = path ? path : ".";
    SDL_free(path);
    return out;
}

// A long stall (a debugger, a suspended laptop) counts as a tenth of a second of play.
void stepAndDraw(engine::Engine& e, Window& window, std::int64_t elapsedMicros) {
    e.step(std::clamp<std::int64_t>(elapsedMicros, 0, 100000));
    window.Draw(e);
}

// The real window on the real clock; the game clock stands still while it is minimised (in a
// browser: while the tab is hidden).
int playInWindow(Session& session, Window& window, [[maybe_unused]] DeferredAudio& audio) {
    engine::Engine& e = session.engine();
#ifdef __EMSCRIPTEN__
    // The music is among the files the page fetches after the first frame.
    RunBrowserLoop(
        [&e, &window](std::int64_t elapsed) {
            const SafeArea safe = BrowserSafeArea();
            window.SetSafeArea(safe.top, safe.right, safe.bottom, safe.left);
            if (e.quitRequested() || !window.PumpEvents(e)) return false;
            stepAndDraw(e, window, elapsed);
            return true;
        },
        [&audio] { audio.open(); });
#else
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerMicro = static_cast<double>(SDL_GetPerformanceFrequency()) / 1e6;
    while (!e.quitRequested() && window.PumpEvents(e)) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const auto elapsed = static_cast<std::int64_t>(static_cast<double>(now - last) / ticksPerMicro);
        last = now;
        if (window.Minimised()) {
            SDL_Delay(50);
            continue;
        }
        stepAndDraw(e, window, elapsed);
    }
#endif
    return 0;
}

// The session and the store close in order, so the settings file is left whole and folded; the
// window and the audio device go with the process, as closing SDL's audio device alone waits
// for two buffers of silence to drain (about 60 ms). Builds with the leak checker tear
// everything down, so it sees every handle freed.
int finish(int status, [[maybe_unused]] std::unique_ptr<Session>& session,
           [[maybe_unused]] std::unique_ptr<engine::SettingsStore>& store) {
#if !defined(__SANITIZE_ADDRESS__) && !defined(__EMSCRIPTEN__)
    session.reset();
    store.reset();
    std::cout.flush();
    std::fflush(nullptr);
    std::_Exit(status);
#endif
    return status;
}

// Said once, in a message box where there is a screen to show it on, else on standard error.
int refuseSecondCopy(const char* message, bool inWindow) {
    if (!inWindow || SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Two Replies", message, nullptr) != 0)
        std::fprintf(stderr, "two-replies: %s\n", message);
    return 1;
}

int runGame(const Options& options) {
    // The browser's main loop unwinds this stack and goes on calling the game, which keeps using
    // the start-up log and the analytics sink: they live as long as the app.
    static engine::Log bootLog;
    bootLog.collect = true;
    bootLog.echoToStderr = options.mode == Options::Mode::Window;
    const std::string dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    std::unique_ptr<engine::SettingsStore> store;
    try {
        store = OpenSettingsStore(dataDir, bootLog);
    } catch (const engine::DataFolderInUse& inUse) {
        return refuseSecondCopy(inUse.what(), options.mode == Options::Mode::Window);
    }
    static FileAnalytics analytics(dataDir, bootLog);

    std::unique_ptr<DeferredAudio> audio;
    std::unique_ptr<Window> window;
    if (options.mode != Options::Mode::Headless) {
        audio = std::make_unique<DeferredAudio>(TWO_REPLIES_ASSETS, bootLog);
        WindowOptions wo;
        wo.width = options.windowWidth;
        wo.height = options.windowHeight;
        wo.assetsDir = TWO_REPLIES_ASSETS;
#ifdef __EMSCRIPTEN__
        wo.fillScreen = true;  // a phone's whole screen, whatever its shape
#endif
        window = Window::Open(wo, bootLog);
        if (!window) return 1;
#ifndef __EMSCRIPTEN__
        window->AfterFirstFrame([sound = audio.get()] { sound->open(); });
#endif
    }

    SessionConfig config;
    config.store = store.get();
    config.analytics = &analytics;
    config.audio = audio.get();
    config.adsMode = options.ads;
    config.platform = options.platform;
    config.seed = options.seed;
    config.fps = options.fps;
    config.assetsDir = TWO_REPLIES_ASSETS;
    const bool scripted = options.mode != Options::Mode::Window;
    config.journal = scripted;

    std::unique_ptr<Session> session;
    try {
        session = std::make_unique<Session>(config);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "two-replies: %s\n", e.what());
        return 1;
    }
    engine::Engine& e = session->engine();
    // The window's start-up lines were printed as they came; the driver's journal wants them too.
    for (const auto& line : bootLog.takeCollected())
        if (!bootLog.echoToStderr)
            line.level == engine::LogLevel::Info ? e.log().Info(line.text) : e.log().Warning(line.text);
    bootLog.forwardTo = &e.log();  // the store may warn later, on a full disk

#ifdef __EMSCRIPTEN__
    return finish(playInWindow(*session, *window, *audio), session, store);
#else
    if (!scripted) return finish(playInWindow(*session, *window, *audio), session, store);
    session->attachWindow(window.get());
    if (options.mode == Options::Mode::Script && options.scriptFile != "-") {
        std::ifstream file(options.scriptFile);
        if (!file) {
            std::fprintf(stderr, "two-replies: cannot read script '%s'\n", options.scriptFile.c_str());
            return 2;
        }
        return finish(session->driver().run(file, std::cout), session, store);
    }
    return finish(session->driver().run(std::cin, std::cout), session, store);
#endif
}

}  // namespace

int RunApp([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifdef __EMSCRIPTEN__
    // A page has no command line: it plays in its window, and the page loads nothing it would
    // need only for the driver, the content check or the conversation map.
    return runGame(Options{});
#else
    auto parsed = ParseOptions(argc, argv);
    if (auto* problem = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "two-replies: %s (see --help)\n", problem->c_str());
        return 2;
    }
    const Options& options = std::get<Options>(parsed);
    switch (options.mode) {
        case Options::Mode::Help:
            std::fputs(UsageText(), stdout);
            return 0;
        case Options::Mode::Version:
            std::printf("two-replies %s\n", TWO_REPLIES_VERSION);
            return 0;
        case Options::Mode::CheckContent:
            if (!options.contentFiles.empty()) return CheckContentFiles(options.contentFiles, std::cout);
            return RunContentCheck(std::cout);
        case Options::Mode::Map:
            WriteConversationMap(options.mapLevel, std::cout);
            return 0;
        default:
            return runGame(options);
    }
#endif
}
