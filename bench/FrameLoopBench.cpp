// Cost of the frame loop per behaviour update (each moving its own transform) and per transform tween step.
#include <benchmark/benchmark.h>

#include "bench/Mover.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"

namespace {

// Seconds per item and frame; the console shows it in nanoseconds.
benchmark::Counter PerItem(int64_t count) {
    return benchmark::Counter(static_cast<double>(count),
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameLoopUpdates(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine eng;
    const auto count = state.range(0);
    for (int64_t i = 0; i < count; ++i)
        engine::GameObject::Create("mover").AddComponent<bench::Mover>();
    eng.RunFrame(); // Start calls
    for (auto _ : state)
        eng.RunFrame();
    state.counters["ns_per_update"] = PerItem(count);
    state.SetItemsProcessed(state.iterations() * count);
    engine::Log::SetConsoleEnabled(true);
}

// Transform tween shortcuts (so with their transform as target) stepped by the frame loop: one endless
// tween on each of N objects that have no behaviour.
template <class Make>
void FrameLoopTweens(benchmark::State& state, Make make) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine eng;
    const auto count = state.range(0);
    for (int64_t i = 0; i < count; ++i)
        make(engine::GameObject::Create("tweened").GetTransform()).SetLoops(-1, engine::LoopType::Yoyo);
    eng.RunFrame(); // every tween has started
    for (auto _ : state)
        eng.RunFrame();
    state.counters["ns_per_tween_step"] = PerItem(count);
    state.SetItemsProcessed(state.iterations() * count);
    engine::Log::SetConsoleEnabled(true);
}

void BM_FrameLoopTransformTweens(benchmark::State& state) {
    FrameLoopTweens(state, [](engine::Transform& t) { return engine::TweenScale(t, 2.0f, 1.0f); });
}

// The world-position shortcut, the one moves use most (the objects are roots).
void BM_FrameLoopMoveTweens(benchmark::State& state) {
    FrameLoopTweens(
        state, [](engine::Transform& t) { return engine::TweenMove(t, glm::vec3(3.0f, 1.0f, 0.0f), 1.0f); });
}

// Euler angles: the rotation path works out an orientation each step.
void BM_FrameLoopRotateTweens(benchmark::State& state) {
    FrameLoopTweens(state, [](engine::Transform& t) {
        return engine::TweenLocalRotate(t, glm::vec3(0.0f, 0.0f, 90.0f), 1.0f);
    });
}

} // namespace

BENCHMARK(BM_FrameLoopUpdates)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameLoopTransformTweens)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameLoopMoveTweens)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameLoopRotateTweens)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
