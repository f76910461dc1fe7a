/*
 * Builds the single engine, drives its frames and takes it down. A frame first advances TimeState,
 * then walks the world, timers, routines and tasks in a fixed order, and the hooks of a phase run
 * after the engine's own work for it. The run loops look at the stop flag between frames, so a
 * stop lets the current frame finish. Teardown relies on order: objects end first, then suspended
 * work, the world and the remaining subsystems.
 */
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Culture.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Secrets.h"
#include "engine/scene/World.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/TaskScheduler.h"
#include "engine/time/TimeState.h"
#include "engine/time/TimerQueue.h"

namespace engine {

namespace {
Engine* current = nullptr;

double Now() {
    using namespace std::chrono;
    // A steady clock never steps back, so the difference of two readings is never negative.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

Engine::Engine() {
    if (current) throw std::logic_error("Only one engine can exist at a time");
    // Set before the world is built, so code run from here on can already reach this engine
    // through Current().
    current = this;
    TimeState::Get().Reset();
    Timers::DropPendingPosts();
    Application::Reset();
    Random::InitState(0);
    Culture::Reset();
    Secrets::Reset();
    DateTime::SetClockForTests(std::nullopt);
    world = std::make_unique<World>();
    Application::SetListener({[this](bool paused) { world->BroadcastPause(paused); },
                              [this](bool focused) { world->BroadcastFocus(focused); },
                              [this] {
                                  world->BroadcastQuit();
                                  Stop();
                              }});
    lastRealFrame = Now();
}

Engine::~Engine() {
    // Objects end the way Destroy ends them while everything they may call (preferences, schedulers,
    // subsystems) is still there.
    world->ReleaseAll();
    // The listener's lambdas capture this engine and use its world, so they must go before the
    // world does.
    Application::SetListener({});
    Preferences::Close();
    // Suspended routines and tasks go first: their frames may hold handles into the world.
    auto drop = [this](std::type_index type) {
        auto it = subsystems.find(type);
        if (it == subsystems.end()) return;
        // Out of the map before its destructor runs, so Find returns null for a subsystem that is
        // being destroyed.
        auto owned = std::move(it->second);
        subsystems.erase(it);
        subsystemOrder.erase(std::remove(subsystemOrder.begin(), subsystemOrder.end(), type),
                             subsystemOrder.end());
        owned.reset();
    };
    drop(typeid(TaskScheduler));
    drop(typeid(RoutineScheduler));
    world.reset();
    // Newest first, as a later subsystem may use an earlier one. Reading the back anew each pass
    // also catches a subsystem that a destructor makes on the way.
    while (!subsystemOrder.empty()) {
        auto type = subsystemOrder.back();
        subsystemOrder.pop_back();
        auto it = subsystems.find(type);
        if (it == subsystems.end()) continue;
        auto owned = std::move(it->second);
        subsystems.erase(it);
        owned.reset();
    }
    Timers::DropPendingPosts();
    // Cleared last, because the destructors above may still call Current().
    current = nullptr;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("No engine exists");
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

void Engine::SetFixedStep(double seconds) {
    if (seconds > 0) fixedStep = seconds;
}

void Engine::SetRealTimePacing(bool enabled) {
    realTime = enabled;
    // Restarts the measurement, so time spent before the switch doesn't count as one long frame.
    lastRealFrame = Now();
}

Engine::HookId Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    HookId id = nextHook++;
    hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemovePhaseHook(HookId id) {
    // Only empties the function. Erasing here would shift the entries under a RunHooks loop that
    // is walking them by index.
    for (auto& h : hooks)
        if (h.id == id) h.fn = nullptr;
}

void Engine::RunHooks(FramePhase phase) {
    // Hooks added while running wait for the next frame.
    size_t n = hooks.size();
    for (size_t i = 0; i < n; ++i) {
        if (hooks[i].phase != phase || !hooks[i].fn) continue;
        // Runs a copy: the hook may add hooks, which can reallocate the vector, or remove itself,
        // which clears the stored function.
        auto fn = hooks[i].fn;
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in frame phase hook: ") + e.what());
        }
    }
}

void Engine::RunFrame() {
    auto& t = TimeState::Get();
    double dt = fixedStep;
    if (realTime) {
        int fps = t.targetFrameRate > 0 ? t.targetFrameRate : 60;
        double frameTime = 1.0 / fps;
        double now = Now();
        double wait = lastRealFrame + frameTime - now;
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        now = Now();
        // A stall of 2 s counts as 0.25 s, which bounds the fixed steps that have to catch up; the
        // lower bound keeps the step above zero.
        dt = std::clamp(now - lastRealFrame, 1e-4, 0.25);
        lastRealFrame = now;
    }
    t.frameCount++;
    t.unscaledDeltaTime = static_cast<float>(dt);
    t.deltaTime = static_cast<float>(dt * t.timeScale);
    t.unscaledElapsed += dt;
    t.realtime += dt;
    t.elapsed += dt * t.timeScale;

    world->BeginFrame();
    RunHooks(FramePhase::Input);
    world->RunStarts();
    RunHooks(FramePhase::Start);

    fixedAccumulator += dt * t.timeScale;
    // Pays off whole fixed steps and keeps the rest. With a fixedDeltaTime of 0.02 and frames of
    // 1/60 s, the first frame runs no step; the second reaches 0.0333, runs one and keeps 0.0133.
    // The 1e-9 stops rounding from delaying a step that is due.
    while (fixedAccumulator >= t.fixedDeltaTime - 1e-9) {
        fixedAccumulator -= t.fixedDeltaTime;
        t.inFixedStep = true;
        world->RunFixedUpdates();
        RunHooks(FramePhase::FixedUpdate);
        t.inFixedStep = false;
    }

    world->RunUpdates();
    RunHooks(FramePhase::Update);

    world->AdvanceSceneOperations();
    Get<TimerQueue>().Run();
    Get<RoutineScheduler>().ResumeReady();
    Get<TaskScheduler>().Run();
    RunHooks(FramePhase::Routines);

    RunHooks(FramePhase::Tween);
    world->RunLateUpdates();
    RunHooks(FramePhase::LateUpdate);
    RunHooks(FramePhase::CameraRig);
    RunHooks(FramePhase::Layout);
    RunHooks(FramePhase::Render);

    Get<RoutineScheduler>().ResumeEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);

    world->RunDestruction();
    RunHooks(FramePhase::Destruction);
    world->EndFrame();

    // Removed hooks are erased only here, after the last RunHooks call of the frame.
    if (std::any_of(hooks.begin(), hooks.end(), [](const Hook& h) { return !h.fn; }))
        hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [](const Hook& h) { return !h.fn; }),
                    hooks.end());
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !stopped; ++i)
        RunFrame();
}

void Engine::RunFor(double seconds) {
    // The 1e-9 absorbs rounding: sixty steps of 1/60 can sum to just under 1, and RunFor(1.0)
    // would then run a 61st frame.
    double target = TimeState::Get().unscaledElapsed + seconds - 1e-9;
    while (!stopped && TimeState::Get().unscaledElapsed < target)
        RunFrame();
}

bool Engine::RunUntil(const std::function<bool()>& predicate, double maxSeconds) {
    double limit = TimeState::Get().unscaledElapsed + maxSeconds - 1e-9;
    // The predicate comes before the limit, so one that turns true on the last allowed frame still
    // succeeds, and a maxSeconds of 0 tests it once without running a frame.
    while (!predicate()) {
        if (stopped || TimeState::Get().unscaledElapsed >= limit) return false;
        RunFrame();
    }
    return true;
}

} // namespace engine
