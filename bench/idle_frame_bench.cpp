// What an idle frame of the whole game allocates: the geography quiz waiting for its last
// answer, the chat full and the stage drawn behind it, in a real window; then, once that answer
// is given, the frames with his typing dots animating. The rule is none; the benchmark fails
// when a frame calls operator new.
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

void IdleFrame(benchmark::State& state) {
#ifdef __SANITIZE_ADDRESS__
    __lsan_disable();  // the display's client libraries keep blocks of their own
#endif
    WindowedGame game(kGeographyQuiz);
    if (!game.window()) {
        state.SkipWithError("no window (run it under xvfb-run)");
        return;
    }
    game.press("start");
    game.advance(2);
    const auto presses = WinningPath(kGeographyQuiz);
    for (std::size_t i = 0; i + 1 < presses.size(); ++i) {
        game.press(presses[i]);
        game.advance(6);
    }
    game.play(1, [](std::int64_t) {});  // every text of the chat drawn once
    long allocations = 0;
    for (auto _ : state) {
        const long before = g_allocations;
        game.play(1.0 / 60, [](std::int64_t) {});
        allocations += g_allocations - before;
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (allocations > 0) state.SkipWithError("an idle frame allocated");

    // Her last bubble comes 2.5 s after the press and his reply at 6 s: two seconds of dots.
    game.press(presses.back());
    game.play(3.5, [](std::int64_t) {});
    const long beforeTyping = g_allocations;
    game.play(2, [](std::int64_t) {});
    const long typing = g_allocations - beforeTyping;
    state.counters["typing_allocations"] = static_cast<double>(typing);
    if (typing > 0) state.SkipWithError("a frame with the typing dots allocated");
}
BENCHMARK(IdleFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
