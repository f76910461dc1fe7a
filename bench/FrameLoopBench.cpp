// Cost of the frame loop per behaviour update, with every behaviour moving its own transform.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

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

} // namespace

BENCHMARK(BM_FrameLoopUpdates)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
