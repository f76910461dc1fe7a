// The comparison scene as a plain program, to be timed beside other engines: N objects each moving its
// own transform every frame, with --tweens one endless scale tween each, for a fixed number of frames.
// Prints one line on stdout; what was moved is checked and told on stderr (with the peak memory).
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <string_view>

#include "bench/Mover.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"

// Counts what goes through the global allocator, to tell what making an object costs.
namespace {
long allocations = 0;
} // namespace

void* operator new(size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    ++allocations;
    return p;
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {

long ResidentBytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

struct Options {
    long n = 10000;
    int frames = 300;
    bool tweens = false;
};

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with("--n="))
            options.n = std::strtol(argv[i] + 4, nullptr, 10);
        else if (arg.starts_with("--frames="))
            options.frames = static_cast<int>(std::strtol(argv[i] + 9, nullptr, 10));
        else if (arg == "--tweens")
            options.tweens = true;
        else
            return false;
    }
    return options.n > 0 && options.frames > 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: scene_bench [--n=N] [--frames=F] [--tweens]\n");
        return 2;
    }
    engine::Log::SetConsoleEnabled(false);
    int failed = 0;
    {
        engine::Engine eng;
        const long residentBefore = ResidentBytes();
        const long allocationsBefore = allocations;
        for (long i = 0; i < options.n; ++i) {
            auto& go = engine::GameObject::Create("mover");
            go.AddComponent<bench::Mover>();
            if (options.tweens)
                engine::TweenScale(go.GetTransform(), 2.0f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
        }

        const double perObject = static_cast<double>(ResidentBytes() - residentBefore) / options.n;
        const double allocationsPerObject = static_cast<double>(allocations - allocationsBefore) / options.n;

        const auto start = std::chrono::steady_clock::now();
        eng.RunFrames(options.frames);
        const auto end = std::chrono::steady_clock::now();

        const double us = std::chrono::duration<double, std::micro>(end - start).count();
        const double perFrame = us / options.frames;
        std::printf("ours n=%ld frames=%d tweens=%s us_per_frame=%.1f ns_per_object_frame=%.2f\n", options.n,
                    options.frames, options.tweens ? "True" : "False", perFrame,
                    perFrame * 1000.0 / static_cast<double>(options.n));

        // Every mover moved once per frame, and every tweened scale left 1.
        const float expected = static_cast<float>(options.frames) * static_cast<float>(eng.FixedStep());
        // Found through the scene rather than a list of our own, so the peak is the engine's alone.
        long movedRight = 0, scaled = 0, movers = 0;
        engine::World::Current().ForEachObject(
            [&](engine::GameObject& go) {
                if (!go.GetComponent<bench::Mover>()) return true;
                const auto& t = go.GetTransform();
                ++movers;
                if (std::abs(t.LocalPosition().x - expected) <= 1e-3f * (1.0f + expected)) ++movedRight;
                if (t.LocalScale().x > 1.0f) ++scaled;
                return true;
            },
            false);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::fprintf(stderr,
                     "moved %ld of %ld to x=%.3f, %ld scales tweened; peak %.1f MB; making one: %.0f bytes "
                     "resident, %.2f global allocations\n",
                     movedRight, options.n, expected, scaled, static_cast<double>(usage.ru_maxrss) / 1024.0,
                     perObject, allocationsPerObject);
        if (movers != options.n || movedRight != options.n || scaled != (options.tweens ? options.n : 0))
            failed = 1;
    }
    engine::Log::SetConsoleEnabled(true);
    return failed;
}
