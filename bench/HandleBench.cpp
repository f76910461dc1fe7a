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

// Making and freeing an object with a name many share, and a handle to it.
void BM_ObjectMakeAndFree(benchmark::State& state) {
    for (auto _ : state) {
        auto made = std::make_unique<engine::Material>("mover");
        engine::Ref<engine::Material> ref(made.get());
        benchmark::DoNotOptimize(ref.Get());
    }
}
BENCHMARK(BM_ObjectMakeAndFree);

} // namespace
