#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/di/DiContainer.h"
#include "engine/di/InstallerComponent.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// The container of one scene. Running it makes a new container (a child of the loading scene's when the
// scene was loaded that way through SceneLoader), binds the context itself, a SceneLoader and the
// DiContainer, runs the loader's extra bindings, the install steps and then the installer components in
// list order, injects every object of the scene (inactive ones included) before they wake, and makes the
// NonLazy and IInitializable objects. IInitializable objects are initialised in the context's Start (or at
// the end of Run when that comes later).
//
// It wakes before every other component of its scene (execution order: the minimum integer plus one),
// and runs then when `autoRun` is set, so the scene's objects are injected before their own Awake. A
// context made with autoRun false (for example from a template that is given its installers first) runs
// when Run() is called. It runs once; the container lives as long as the context unless shared. A wiring
// failure throws InjectionError from Run (already logged); from Awake it is only logged.
class SceneContext : public Behaviour {
public:
    static constexpr int executionOrder = std::numeric_limits<int>::min() + 1;

    SceneContext();
    explicit SceneContext(bool autoRun);
    ~SceneContext() override;

    // Run from Awake. Read when it wakes; later changes only matter for a context not yet awake.
    bool autoRun = true;

    void AddInstaller(InstallerComponent& installer);
    // The installer components still alive, in order.
    std::vector<InstallerComponent*> Installers() const;
    void SetInstallers(const std::vector<InstallerComponent*>& list);
    // A plain install step, run before the installer components (in the order added).
    void AddInstallStep(std::function<void(DiContainer&)> step);

    void Run();
    bool HasRun() const { return hasRun; }
    // True once Run has injected the scene and raised PostResolve.
    bool HasResolved() const { return resolved; }

    // Valid from Run on; throws std::logic_error before.
    DiContainer& Container() const;
    std::shared_ptr<DiContainer> SharedContainer() const { return container; }

    // Raised by Run, in this order, with the container in the state the name says.
    Event<> PreInstall;
    Event<> PostInstall;
    Event<> PreResolve;
    Event<> PostResolve; // after-resolve hooks: everything is bound and the scene injected

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InitializeOnce();

    std::vector<Ref<InstallerComponent>> installers;
    std::vector<std::function<void(DiContainer&)>> installSteps;
    std::shared_ptr<DiContainer> container;
    bool hasRun = false;
    bool resolved = false;
    bool started = false;
    bool initialized = false;
};

} // namespace engine
