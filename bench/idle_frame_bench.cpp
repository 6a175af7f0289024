// What an idle frame of the whole game allocates: the geography quiz waiting for its last
// answer, the chat full and the stage drawn behind it, in a real window; and a frame while his
// typing dots animate. The rule is none; the benchmark fails when a frame calls operator new.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/support/WindowedGame.h"
#include "support/WinningPath.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

// The replacement pairs malloc with free on purpose; GCC cannot see that both sides are ours.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every form of new and delete but the aligned ones, so that each allocation and its release
// go through the same pair (a library may allocate with one form and free with another).
namespace {
std::atomic<long> g_allocations{0};

void* allocate(std::size_t size) {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
}  // namespace

void* operator new(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

constexpr int kGeographyQuiz = 6;

// The quiz up to its last answer; with lastPressed, that answer too, up to his typing dots.
bool playQuiz(WindowedGame& game, benchmark::State& state, bool lastPressed) {
#ifdef __SANITIZE_ADDRESS__
    __lsan_disable();  // the display's client libraries keep blocks of their own
#endif
    if (!game.window()) {
        state.SkipWithError("no window (run it under xvfb-run)");
        return false;
    }
    game.press("start");
    game.advance(2);
    const auto presses = WinningPath(kGeographyQuiz);
    for (std::size_t i = 0; i + 1 < presses.size(); ++i) {
        game.press(presses[i]);
        game.advance(6);
    }
    if (lastPressed) {
        game.press(presses.back());
        game.advance(2.5);
    }
    game.play(1, [](std::int64_t) {});  // every text of the chat drawn once
    return true;
}

void countAllocations(WindowedGame& game, benchmark::State& state) {
    long allocations = 0;
    for (auto _ : state) {
        const long before = g_allocations;
        game.play(1.0 / 60, [](std::int64_t) {});
        allocations += g_allocations - before;
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (allocations > 0) state.SkipWithError("a frame allocated");
}

void IdleFrame(benchmark::State& state) {
    WindowedGame game(kGeographyQuiz);
    if (playQuiz(game, state, false)) countAllocations(game, state);
}
BENCHMARK(IdleFrame)->Unit(benchmark::kMillisecond);

// His dots animating: each frame writes their colours and draws them, and allocates nothing.
void TypingFrame(benchmark::State& state) {
    WindowedGame game(kGeographyQuiz);
    if (playQuiz(game, state, true)) countAllocations(game, state);
}
BENCHMARK(TypingFrame)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace

BENCHMARK_MAIN();
