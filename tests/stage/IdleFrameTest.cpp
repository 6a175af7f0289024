// Counts C++ allocations while the stage draws a frame it has drawn before. Replacing the
// global operator new is why this test has a file to itself.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/stage/StageHarness.h"

namespace {
std::atomic<long> g_allocations{0};
}

// The replacement pairs malloc with free on purpose; GCC cannot see that both sides are ours.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

TEST(IdleFrame, DrawingAgainAllocatesNothing) {
    for (int heroine = 0; heroine < 3; ++heroine) {
        stage_test::OffscreenStage s(heroine, heroine, 270, 480);
        s.animator().CrossFade(kTextingState, 0.2f);
        s.run(0.1f);
        s.draw();  // builds the heroine, paints the sky, sizes the buffers
        for (int frame = 0; frame < 30; ++frame) {
            s.engine().step(stage_test::kFrameMicros);
            const long before = g_allocations;
            s.draw();
            EXPECT_EQ(g_allocations - before, 0) << "heroine " << heroine << ", frame " << frame;
        }
    }
}

}  // namespace
