#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// The fixed order of one frame. Later layers add work to a phase with AddPhaseHook.
enum class FramePhase {
    Input,       // injected touches, mouse and keys
    Start,       // pending Start calls
    FixedUpdate, // fixed steps, physics after each step
    Update,
    Routines, // resumed routines, task continuations, timers, main-thread posts
    Tween,
    LateUpdate,
    CameraRig,
    Layout,
    Render,
    EndOfFrame,  // end-of-frame routine waits
    Destruction, // deferred Destroy
};

// Process-wide engine state that lives as long as one Engine (tween manager, input, pools ...).
class EngineSubsystem {
public:
    virtual ~EngineSubsystem() = default;
};

class World;

// The composition root, the top of the engine: it builds the world, the schedulers and the subsystems and
// runs the frame over them, so it sits above scene/ and time/ (core/ below knows nothing of it).
//
// Owns the whole simulated world: scenes, objects, time, schedulers and subsystems. One exists at a time;
// constructing a new one resets every global facility (tests make one per case).
//
// Frame phases run in FramePhase order. Fixed-step mode (the default) advances time by exactly the
// fixed step (1/60 s unless set) per frame; real-time pacing sleeps to the target frame rate and uses the
// measured frame time, for a window.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    void RunFrame();
    void RunFrames(int count);
    // Runs frames until at least this much unscaled time has passed.
    void RunFor(double seconds);
    // Runs frames until the predicate holds (checked before each frame); false when maxSeconds of
    // unscaled time ran out first.
    bool RunUntil(const std::function<bool()>& predicate, double maxSeconds);

    void SetFixedStep(double seconds);
    double FixedStep() const { return fixedStep; }
    void SetRealTimePacing(bool enabled);
    bool IsStopped() const { return stopped; }
    void Stop() { stopped = true; }

    using HookId = int;
    HookId AddPhaseHook(FramePhase phase, std::function<void()> hook);
    void RemovePhaseHook(HookId id);

    // The subsystem of type T of this engine, made on first use and destroyed with the engine in
    // reverse order of making.
    template <class T>
    T& Get() {
        auto it = subsystems.find(typeid(T));
        if (it != subsystems.end()) return static_cast<T&>(*it->second);
        auto made = std::make_unique<T>();
        T& ref = *made;
        subsystems.emplace(typeid(T), std::move(made));
        subsystemOrder.push_back(typeid(T));
        return ref;
    }
    template <class T>
    bool Has() const {
        return subsystems.count(typeid(T)) > 0;
    }
    // The current engine's subsystem of type T when an engine exists and has made one; never makes it.
    template <class T>
    static T* Find() {
        if (!Exists()) return nullptr;
        auto& all = Current().subsystems;
        auto it = all.find(typeid(T));
        return it == all.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    World& GetWorld() { return *world; }

private:
    void RunHooks(FramePhase phase);

    struct Hook {
        HookId id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks;
    HookId nextHook = 1;
    double fixedStep = 1.0 / 60.0;
    bool realTime = false;
    bool stopped = false;
    double lastRealFrame = 0;
    double fixedAccumulator = 0;
    std::unique_ptr<World> world;
    std::unordered_map<std::type_index, std::unique_ptr<EngineSubsystem>> subsystems;
    std::vector<std::type_index> subsystemOrder;
};

} // namespace engine
