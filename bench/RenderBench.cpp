// A 1080 x 1920 frame drawn headless (EGL surfaceless on llvmpipe): 200 lit meshes and a full-screen
// canvas (a background image, panels, images and texts over it). Three figures: one frame drawn and
// waited for (Render plus glFinish, the whole drawing, not only the command submission), frames in
// flight one after another (what a headless run without pictures sustains), and a frame drawn and read
// back into a picture.
#include <algorithm>
#include <ctime>
#include <memory>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessGlContext.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/SceneRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

struct Scene {
    std::vector<std::unique_ptr<Material>> materials;

    Scene(bool meshes, bool canvas) {
        auto& cam = GameObject::Create("Camera");
        cam.GetTransform().SetPosition({0, 0, -20});
        cam.AddComponent<Camera>().SetClearFlags(CameraClearFlags::SolidColor);
        auto& sun = GameObject::Create("Sun").AddComponent<Light>();
        sun.SetType(LightType::Directional);
        sun.GetTransform().SetEulerAngles({50, 30, 0});
        const PrimitiveType types[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                       PrimitiveType::Cylinder};
        for (int i = 0; meshes && i < 200; ++i) {
            auto& go = Primitives::Create(types[i % 4], "Mesh");
            go.GetTransform().SetPosition({float(i % 10) - 4.5f, float(i / 10) * 0.9f - 8.5f, float(i % 3)});
            go.GetTransform().SetEulerAngles({float(i * 7), float(i * 13), 0});
            auto& m = *materials.emplace_back(std::make_unique<Material>("M"));
            m.SetColor(Color(float(i % 5) / 5, float(i % 7) / 7, float(i % 3) / 3, 1));
            go.GetComponent<MeshRenderer>()->SetSharedMaterial(&m);
        }

        if (!canvas) return;
        auto& root = engine::GameObjectUi::Create("Canvas");
        root.AddComponent<Canvas>();
        auto stretch = [](RectTransform& r, glm::vec2 min, glm::vec2 max) {
            r.SetAnchorMin(min);
            r.SetAnchorMax(max);
            r.SetSizeDelta({0, 0});
        };
        auto& bg = engine::GameObjectUi::Create("Background", &root.GetTransform()).AddComponent<Image>();
        bg.SetColor(Color(1, 1, 1, 0.25f));
        stretch(RectTransform::Of(bg), {0, 0}, {1, 1});
        for (int i = 0; i < 12; ++i) {
            auto& panel = engine::GameObjectUi::Create("Panel", &root.GetTransform()).AddComponent<Image>();
            panel.SetColor(Color(0.1f, 0.2f, 0.4f, 0.8f));
            const float y = float(i) / 12;
            stretch(RectTransform::Of(panel), {0.05f, y + 0.01f}, {0.95f, y + 0.07f});
            auto& text = engine::GameObjectUi::Create("Label", &panel.GetTransform()).AddComponent<Text>();
            text.SetText("Suspect " + std::to_string(i + 1) + ": alibi checked");
            text.SetFontSize(48);
            stretch(RectTransform::Of(text), {0, 0}, {1, 1});
        }
    }
};

// The engine, a headless context and a renderer at 1080 x 1920 with the scene drawn once, so glyphs
// and meshes are made before the timing starts.
struct HeadlessView {
    Engine eng;
    std::unique_ptr<HeadlessGlContext> context;
    std::unique_ptr<SceneRenderer> renderer;
    std::unique_ptr<Scene> scene;

    HeadlessView(benchmark::State& state, bool meshes, bool canvas) {
        Application::SetScreen(1080, 1920, 400.0f);
        context = std::make_unique<HeadlessGlContext>();
        if (!context->IsValid()) {
            state.SkipWithError("no headless OpenGL");
            return;
        }
        renderer = std::make_unique<SceneRenderer>();
        scene = std::make_unique<Scene>(meshes, canvas);
        eng.RunFrame();
        renderer->Render();
        glFinish();
    }
    ~HeadlessView() {
        renderer.reset(); // before its context
        context.reset();
    }
};

// CPU time of the whole process (the rasteriser's threads included), in seconds.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Reports the CPU time of all threads per frame beside the wall time: on a shared machine the wall
// time says as much about the other processes as about the frame.
template <typename Frame>
void TimeFrames(benchmark::State& state, Frame frame) {
    const double start = ProcessCpuSeconds();
    for (auto _ : state)
        frame();
    state.counters["all_threads_cpu_ms"] =
        benchmark::Counter((ProcessCpuSeconds() - start) * 1e3 /
                           double(std::max<benchmark::IterationCount>(state.iterations(), 1)));
}

void BM_HeadlessFrame1080x1920(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    {
        HeadlessView view(state, state.range(0) & 1, state.range(0) & 2);
        if (view.renderer)
            TimeFrames(state, [&] {
                view.renderer->Render();
                glFinish();
            });
    }
    Log::SetConsoleEnabled(true);
}

// Frames one after another as a headless run without pictures submits them: each is flushed, not waited
// for, so the rasteriser's threads draw one frame while the next is prepared.
void BM_HeadlessFramesInFlight1080x1920(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    {
        HeadlessView view(state, true, true);
        if (view.renderer) {
            TimeFrames(state, [&] {
                view.renderer->Render();
                glFlush();
            });
            glFinish();
        }
    }
    Log::SetConsoleEnabled(true);
}

void BM_HeadlessFrameReadBack1080x1920(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    {
        HeadlessView view(state, true, true);
        if (view.renderer)
            TimeFrames(state, [&] {
                view.renderer->Render();
                benchmark::DoNotOptimize(view.renderer->ReadBack());
            });
    }
    Log::SetConsoleEnabled(true);
}

} // namespace

// 1: the meshes alone, 2: the canvas alone, 3: both.
BENCHMARK(BM_HeadlessFrame1080x1920)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_HeadlessFramesInFlight1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HeadlessFrameReadBack1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime();
