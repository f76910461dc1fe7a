#include <benchmark/benchmark.h>
#include <cstddef>
#include <vector>

#include "engine/tween/TweenManager.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

// Counter in seconds per tween per step; the console shows it in nanoseconds.
benchmark::Counter PerTweenStep(std::size_t tweens) {
    return benchmark::Counter(static_cast<double>(tweens),
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Endless, so the count stays the same however many iterations run.
engine::Tween FloatTween(engine::TweenManager& manager, float* p) {
    return manager.To([p] { return *p; }, [p](float x) { *p = x; }, 1.0f, 2.0f)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void MakeFloatTweens(engine::TweenManager& manager, std::vector<float>& values,
                     std::vector<engine::Tween>* handles) {
    for (float& v : values) {
        engine::Tween t = FloatTween(manager, &v);
        if (handles) handles->push_back(t);
    }
}

// Concurrent float tweens through getter and setter, stepped once per iteration like one frame.
void BM_TweenStep(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    engine::TweenManager manager{engine::TweenManager::ManualStepping{}};
    std::vector<float> values(count, 0.0f);
    MakeFloatTweens(manager, values, nullptr);
    manager.Step(Frame, Frame); // every tween has started
    for (auto _ : state) {
        manager.Step(Frame, Frame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(count));
    state.counters["per_tween_step"] = PerTweenStep(count);
}
BENCHMARK(BM_TweenStep)->Arg(1000)->Arg(10000)->Arg(100000);

// The same with one tween in a hundred killed through its handle and replaced before every step, as
// games do when they restart an animation each frame.
void BM_TweenStepWithChurn(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    engine::TweenManager manager{engine::TweenManager::ManualStepping{}};
    std::vector<float> values(count, 0.0f);
    std::vector<engine::Tween> handles;
    handles.reserve(count);
    MakeFloatTweens(manager, values, &handles);
    manager.Step(Frame, Frame);
    const std::size_t churn = count / 100;
    std::size_t next = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < churn; ++i, next = (next + 1) % count) {
            handles[next].Kill();
            handles[next] = FloatTween(manager, &values[next]);
        }
        manager.Step(Frame, Frame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(count));
    state.counters["per_tween_step"] = PerTweenStep(count);
}
BENCHMARK(BM_TweenStepWithChurn)->Arg(1000)->Arg(10000)->Arg(100000);

} // namespace
