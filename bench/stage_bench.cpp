// CPU time of one stage frame at 540 x 960 on SDL's software renderer: the sky copied from its
// texture, the garden and one heroine texting, rasterised (the frame is flushed).
#include <benchmark/benchmark.h>

#include "backends/sdl/stage/Clips.h"
#include "backends/sdl/stage/Heroines.h"
#include "backends/sdl/stage/Scenery.h"
#include "backends/sdl/stage/TriangleQueue.h"
#include "platform/Stage.h"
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

// The CPU half of a stage frame: the garden and a texting heroine lit, culled, projected and
// sorted back to front through the scene's camera, without drawing.
void TriangleQueueOfAFrame(benchmark::State& state) {
    stage_test::OffscreenStage scene(0, 0, 540, 960);
    const engine::GameObject& eye = *scene.engine().mainCamera();
    const stage::ViewCamera camera(eye.worldPosition(), eye.worldRotation(),
                                   eye.GetComponent<engine::Camera>()->fieldOfViewDegrees, {0, 0, 540, 960});
    const stage::Scenery scenery = stage::buildScenery(*scene.engine().skybox());
    const stage::HeroineModel heroine = stage::buildHeroine(0);
    const engine::GameObject& stand = *scene.objects().characters->child(0);
    const stage::BoneTransform placement{stand.worldRotation(), stand.worldPosition()};
    stage::PosedBones bones{};
    std::vector<engine::Vec3> posed;
    stage::poseHeroine(heroine, stage::sampleClip(*stage::findClip(stage::kTextingClip), 0.3f, true),
                       placement, bones, posed);
    stage::TriangleQueue queue;
    for (auto _ : state) {
        queue.begin(camera, scenery.lighting);
        queue.add(scenery.floor.positions, scenery.floor.triangles, stage::Layer::Floor);
        queue.add(scenery.standing.positions, scenery.standing.triangles, stage::Layer::Standing);
        queue.add(posed, heroine.mesh.triangles, stage::Layer::Standing);
        benchmark::DoNotOptimize(queue.sorted().data());
    }
    state.counters["triangles"] = static_cast<double>(queue.sorted().size());
}
BENCHMARK(TriangleQueueOfAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
