// Cost of the frame loop per behaviour update, with every behaviour moving its own transform.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"

namespace {

class Mover : public engine::Behaviour {
public:
    void Update() override {
        auto& t = GetTransform();
        glm::vec3 p = t.LocalPosition();
        p.x += engine::Time::DeltaTime();
        t.SetLocalPosition(p);
    }
};

void BM_FrameLoopUpdates(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine eng;
    const auto count = state.range(0);
    for (int64_t i = 0; i < count; ++i)
        engine::GameObject::Create("mover").AddComponent<Mover>();
    eng.RunFrame(); // Start calls
    for (auto _ : state)
        eng.RunFrame();
    state.counters["ns_per_update"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * count);
    engine::Log::SetConsoleEnabled(true);
}

// A transform tween shortcut (so with its transform as target) stepped by the frame loop: one endless
// scale tween on each of N objects that have no behaviour.
void BM_FrameLoopTransformTweens(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine eng;
    const auto count = state.range(0);
    for (int64_t i = 0; i < count; ++i)
        engine::TweenScale(engine::GameObject::Create("scaled").GetTransform(), 2.0f, 1.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    eng.RunFrame(); // every tween has started
    for (auto _ : state)
        eng.RunFrame();
    state.counters["ns_per_tween_step"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * count);
    engine::Log::SetConsoleEnabled(true);
}

} // namespace

BENCHMARK(BM_FrameLoopUpdates)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameLoopTransformTweens)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
