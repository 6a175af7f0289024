// CPU time of one stage frame at 540 x 960 on SDL's software renderer: the sky copied from its
// texture, the garden and one heroine texting, rasterised (the frame is flushed).
#include <benchmark/benchmark.h>

#include "tests/stage/StageHarness.h"

namespace {

void StageFrame(benchmark::State& state) {
    const int heroine = static_cast<int>(state.range(0));
    stage_test::OffscreenStage stage(heroine, heroine, 540, 960);
    stage.animator().CrossFade(kTextingState, 0.2f);
    stage.run(0.5f);
    stage.draw();  // the first frame builds the heroine and paints the sky
    for (auto _ : state) {
        stage.engine().step(stage_test::kFrameMicros);
        benchmark::DoNotOptimize(&stage.draw());
    }
}
BENCHMARK(StageFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The same frame without the heroine: what the sky and the garden cost on their own.
void StageFrameWithoutHeroine(benchmark::State& state) {
    stage_test::OffscreenStage stage(0, 0, 540, 960);
    stage.objects().characters->child(0)->SetActive(false);
    stage.draw();
    for (auto _ : state) benchmark::DoNotOptimize(&stage.draw());
}
BENCHMARK(StageFrameWithoutHeroine)->Unit(benchmark::kMillisecond);

// The first frame of a heroine: her mesh built, the sky painted.
void StageFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        stage_test::OffscreenStage stage(0, 0, 540, 960);
        benchmark::DoNotOptimize(&stage.draw());
    }
}
BENCHMARK(StageFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
