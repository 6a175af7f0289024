// What an idle frame of the whole game allocates: the geography quiz waiting for its last
// answer, the chat full and the stage drawn behind it, in a real window, with the renderer
// the window takes (SDL_RENDER_DRIVER=opengl for GL whatever it is drawn on); then, once that
// answer is given, the frames with his typing dots animating. The rule is none; the benchmark
// fails when a frame calls malloc, calloc, realloc or an aligned allocation outside
// SDL_RenderPresent (or, for a frame shown in parts, SDL_UpdateWindowSurfaceRects or
// glXCopySubBufferMESA). What the present itself allocates (the display's client library for
// its round trip, the GL driver for its swap or copy) is counted apart: it comes with every
// frame shown, whatever was drawn. Beside them, per frame, the draws made and how many of them
// change the GL driver's state (bench/support/DrawStates.h); IDLE_FRAME_TRACE=1 lists the draws
// of one frame of each.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>
#include <string_view>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "bench/support/DrawStates.h"
#include "bench/support/WindowedGame.h"
#include "support/WinningPath.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

// Every call of the malloc family in the process, from our code, the C++ library, SDL and the
// GL driver alike: the executable's definitions come first for every shared library too. The
// sanitizers bring allocators of their own, so those builds count nothing.
namespace {
std::atomic<long> g_allocations{0}, g_presenting{0};
thread_local bool t_presenting = false;
[[maybe_unused]] void count() {
    ++(t_presenting ? g_presenting : g_allocations);
}
}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Real = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    t_presenting = true;
    real(renderer);
    t_presenting = false;
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    using Real = int (*)(SDL_Window*, const SDL_Rect*, int);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects"));
    t_presenting = true;
    const int result = real(window, rects, count);
    t_presenting = false;
    return result;
}

// A GL frame shown in parts is presented by copying each part of the back buffer to the window.
namespace {
using CopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);
CopySubBuffer g_copySubBuffer = nullptr;
void copySubBuffer(void* display, unsigned long drawable, int x, int y, int w, int h) {
    t_presenting = true;
    g_copySubBuffer(display, drawable, x, y, w, h);
    t_presenting = false;
}
}  // namespace

extern "C" void* SDL_GL_GetProcAddress(const char* name) {
    using Real = void* (*)(const char*);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "SDL_GL_GetProcAddress"));
    void* function = real(name);
    if (!function || std::string_view(name) != "glXCopySubBufferMESA") return function;
    g_copySubBuffer = reinterpret_cast<CopySubBuffer>(function);
    return reinterpret_cast<void*>(&copySubBuffer);
}

#ifndef __SANITIZE_ADDRESS__
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);

void* malloc(std::size_t size) {
    count();
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    count();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
    count();
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    *out = memalign(alignment, size);
    return *out ? 0 : ENOMEM;
}
}
#endif

namespace {

constexpr int kGeographyQuiz = 6;

// Per frame drawn: a frame that shows what the last one showed draws nothing.
void report(const char* what, const drawstates::Counts& c, long allocations, long frames, long drawn) {
    const auto per = [drawn](long n) { return static_cast<double>(n) / static_cast<double>(std::max(drawn, 1L)); };
    std::fprintf(stderr,
                 "%s, per frame drawn (%ld of %ld): %.1f allocations, %.1f draws, %.1f state changes "
                 "(texture %.1f, textured or not %.1f, blend %.1f, clip %.1f, target %.1f), %.1f uploads\n",
                 what, drawn, frames, per(allocations), per(c.draws), per(c.changes), per(c.texture),
                 per(c.textured), per(c.blend), per(c.clip), per(c.target), per(c.uploads));
}

// With IDLE_FRAME_TRACE set, the draws of the next frame are listed.
template <class Play>
void traced(WindowedGame& game, const char* what, const Play& play) {
    if (!std::getenv("IDLE_FRAME_TRACE")) return;
    std::fprintf(stderr, "-- the draws of a frame of %s\n", what);
    drawstates::Trace(stderr);
    play(game);
    drawstates::Trace(nullptr);
}

void IdleFrame(benchmark::State& state) {
#ifdef __SANITIZE_ADDRESS__
    __lsan_disable();  // the display's client libraries keep blocks of their own
#endif
    WindowedGame game(kGeographyQuiz);
    if (!game.window()) {
        state.SkipWithError("no window (run it under xvfb-run)");
        return;
    }
    game.advance(3.1);
    game.press(engine::Role::Start);
    game.advance(2);
    const auto presses = WinningPath(kGeographyQuiz);
    for (std::size_t i = 0; i + 1 < presses.size(); ++i) {
        game.press(engine::RoleNamed(presses[i]).value());
        game.advance(6);
    }
    game.play(1, [](const WindowedGame::Frame&) {});  // every text of the chat drawn once
    const auto playFrame = [](WindowedGame& g) { g.play(1.0 / 60, [](const WindowedGame::Frame&) {}); };
    traced(game, "the waiting quiz", playFrame);
    // A second of it, whatever the benchmark's iterations, for the draws.
    const drawstates::Counts waitingBefore = drawstates::Now();
    const long waitingAllocations = g_allocations;
    long waitingFrames = 0, waitingDrawn = 0;
    game.play(1, [&](const WindowedGame::Frame& f) { ++waitingFrames, waitingDrawn += f.presented; });
    const drawstates::Counts waiting = drawstates::Since(waitingBefore);
    report("waiting quiz", waiting, g_allocations - waitingAllocations, waitingFrames, waitingDrawn);
    state.counters["state_changes_per_drawn_frame"] =
        static_cast<double>(waiting.changes) / static_cast<double>(std::max(waitingDrawn, 1L));
    long allocations = 0, drawn = 0;
    const long presentingBefore = g_presenting;
    for (auto _ : state) {
        const long before = g_allocations;
        game.play(1.0 / 60, [&drawn](const WindowedGame::Frame& f) { drawn += f.presented; });
        allocations += g_allocations - before;
    }
    state.counters["presenting_allocations_per_shown_frame"] = static_cast<double>(g_presenting - presentingBefore) /
                                                             static_cast<double>(std::max(drawn, 1L));
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["drawn_share"] =
        benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);

    // Her last bubble comes 2.5 s after the press and his reply at 6 s: two seconds of dots.
    game.press(engine::RoleNamed(presses.back()).value());
    game.play(3.5, [](const WindowedGame::Frame&) {});
    traced(game, "his typing dots", playFrame);
    const long beforeTyping = g_allocations;
    const drawstates::Counts typingBefore = drawstates::Now();
    long typingFrames = 0, typingDrawn = 0;
    game.play(2, [&](const WindowedGame::Frame& f) { ++typingFrames, typingDrawn += f.presented; });
    const long typing = g_allocations - beforeTyping;
    const drawstates::Counts dots = drawstates::Since(typingBefore);
    report("his typing dots", dots, typing, typingFrames, typingDrawn);
    state.counters["typing_allocations"] = static_cast<double>(typing);
    state.counters["typing_state_changes_per_drawn_frame"] =
        static_cast<double>(dots.changes) / static_cast<double>(std::max(typingDrawn, 1L));
    if (allocations > 0 || typing > 0) {
        const std::string problem = "idle frames allocated " +
                                    std::to_string(allocations / static_cast<long>(state.iterations())) +
                                    " times on average, and two seconds of typing dots " +
                                    std::to_string(typing) + " times";
        state.SkipWithError(problem.c_str());
    }
}
BENCHMARK(IdleFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
