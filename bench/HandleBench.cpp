#include <benchmark/benchmark.h>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/Material.h"

namespace {

// Counter in seconds per item; the console shows it in nanoseconds.
benchmark::Counter PerItem(std::size_t items) {
    return benchmark::Counter(static_cast<double>(items),
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Testing many handles, a tenth of them to objects already gone, as a frame's listeners and routines do.
void BM_RefGet(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<engine::Material>> objects;
    std::vector<engine::Ref<engine::Material>> refs;
    for (std::size_t i = 0; i < count; ++i) {
        objects.push_back(std::make_unique<engine::Material>());
        refs.emplace_back(objects.back().get());
    }
    for (std::size_t i = 0; i < count; i += 10)
        objects[i].reset();
    for (auto _ : state) {
        std::size_t live = 0;
        for (const auto& ref : refs)
            live += ref.Get() != nullptr;
        benchmark::DoNotOptimize(live);
    }
    state.counters["per_ref"] = PerItem(count);
}
BENCHMARK(BM_RefGet)->Arg(1000)->Arg(100000);

// Making and freeing a named object and a handle to it; with 1, other objects bear the same name (as in a
// scene of many alike), with 0 it is the only one.
void BM_ObjectMakeAndFree(benchmark::State& state) {
    std::unique_ptr<engine::Material> sameName;
    if (state.range(0) == 1) sameName = std::make_unique<engine::Material>("mover");
    for (auto _ : state) {
        auto made = std::make_unique<engine::Material>("mover");
        engine::Ref<engine::Material> ref(made.get());
        benchmark::DoNotOptimize(ref.Get());
    }
}
BENCHMARK(BM_ObjectMakeAndFree)->Arg(0)->Arg(1);

} // namespace
