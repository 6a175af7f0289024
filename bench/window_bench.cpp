// The window's hot paths on SDL's software renderer, offscreen: text laid out and drawn into
// its cache (and found there again), emoji split into runs and drawn in colour, and a whole
// frame of a chat thirty bubbles long.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "TestScene.h"
#include "backends/sdl/TextCache.h"
#include "backends/sdl/TextRuns.h"
#include "platform/Log.h"

namespace {

// Bubble-sized texts of the bench's own, so that a level's words can change without changing the figures.
constexpr const char* kBubbleText = "Nice one! Last question: What circles the Earth? Its craters show";
constexpr const char* kEmojiText =
    "Sure, I'll bring a candle 😉 see you 🦇 at the 👨‍👩‍👧 party 🇫🇷";

// A software renderer on a phone-sized surface, and the game's text cache over it.
class Offscreen {
public:
    Offscreen()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_.get())) {
        TTF_Init();
    }
    ~Offscreen() { TTF_Quit(); }
    SDL_Renderer* renderer() { return renderer_.get(); }
    engine::Log log;

private:
    sdl::SurfacePtr surface_;
    sdl::RendererPtr renderer_;
};

sdl::TextRequest bubbleRequest(const char* text) {
    return {text, 21, 340, engine::Align::Left, false, {34, 30, 52, 255}};
}

// A text not drawn before: wrapped, measured run by run, rendered and made a texture.
void TextDrawnIntoTheCache(benchmark::State& state, const char* text) {
    Offscreen offscreen;
    sdl::TextCache cache(offscreen.renderer(), offscreen.log);
    const sdl::TextRequest request = bubbleRequest(text);
    for (auto _ : state) {
        state.PauseTiming();
        // Long enough unused that the copy drawn last time is let go.
        for (int frame = 0; frame < 721; ++frame) cache.endFrame();
        state.ResumeTiming();
        benchmark::DoNotOptimize(cache.get(request).texture);
    }
    if (cache.renders() != static_cast<std::uint64_t>(state.iterations())) state.SkipWithError("the text was found in the cache");
}
BENCHMARK_CAPTURE(TextDrawnIntoTheCache, Plain, kBubbleText)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TextDrawnIntoTheCache, Emoji, kEmojiText)->Unit(benchmark::kMicrosecond);

// What every frame pays for each label: finding its texture again.
void TextFoundInTheCache(benchmark::State& state) {
    Offscreen offscreen;
    sdl::TextCache cache(offscreen.renderer(), offscreen.log);
    const sdl::TextRequest request = bubbleRequest(kBubbleText);
    cache.get(request);
    for (auto _ : state) benchmark::DoNotOptimize(cache.get(request).texture);
}
BENCHMARK(TextFoundInTheCache);

// Splitting a line between the fonts, as each line drawn is split.
void EmojiRuns(benchmark::State& state) {
    Offscreen offscreen;
    sdl::Fonts fonts(offscreen.log);
    sdl::FaceSet faces(fonts, 21, false);
    std::vector<sdl::TextRun> runs;
    for (auto _ : state) {
        sdl::SplitRuns(kEmojiText, [&faces](sdl::Face face, char32_t c) { return faces.has(face, c); }, runs);
        benchmark::DoNotOptimize(runs.data());
    }
}
BENCHMARK(EmojiRuns);

// One frame of the window tests' chat, thirty bubbles long and scrolled to the newest, drawn
// again as it stands (its texts are in the cache).
void ChatFrameOfThirtyBubbles(benchmark::State& state) {
    const std::string assets =
        (std::filesystem::temp_directory_path() / ("two_replies_window_bench_" + std::to_string(getpid())))
            .string();
    testscene::WriteSprites(assets);
    engine::MemorySettingsStore settings;
    FakeAds ads;
    engine::Engine engine({&settings, &ads, nullptr, nullptr}, engine::RuntimePlatform::Other, 7);
    testscene::Objects scene;
    engine.registerScene(
        "Chat", [&scene](engine::Scene& s, engine::GameObject& root) { testscene::Build(s, root, scene); });
    engine.loadSceneNow("Chat");
    for (int i = 0; i < 30; ++i)
        testscene::AddBubble(scene, i % 2 ? engine::Align::Right : engine::Align::Left,
                             i % 3 ? kBubbleText : kEmojiText + std::to_string(i));
    engine.ForceUpdateCanvases();
    auto window = Window::Open({540, 960, true, assets}, engine.log());
    if (!window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    window->Draw(engine);
    for (auto _ : state) {
        engine.step(16667);
        window->Draw(engine);
    }
    window.reset();
    std::filesystem::remove_all(assets);
}
BENCHMARK(ChatFrameOfThirtyBubbles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
