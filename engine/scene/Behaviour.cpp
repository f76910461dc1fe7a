#include "engine/scene/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

Behaviour::~Behaviour() {
    if (!Engine::Exists()) return;
    for (TimerId id : invokes)
        Timers::Cancel(id);
}

void Behaviour::SetEnabled(bool value) {
    if (!HasGameObject()) {
        enabled = value;
        return;
    }
    World::Current().SetEnabled(*this, value);
}

bool Behaviour::CanStartCoroutines() const {
    // Awake may start routines: the object is active then, and OnEnable follows at once.
    return onEnabled || (awoken && enabled && HasGameObject() && GetGameObject().ActiveInHierarchy());
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    auto handle = routine.Release();
    if (!handle) return {};
    if (!CanStartCoroutines()) {
        handle.destroy();
        Log::Error("Coroutine couldn't be started because the game object '" +
                       (HasGameObject() ? GetGameObject().Name() : std::string()) + "' is inactive!",
                   this);
        return {};
    }
    return RoutineScheduler::Current().Start(*this, handle);
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
    RoutineScheduler::Current().Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    RoutineScheduler::Current().StopAll(*this);
}

void Behaviour::Invoke(std::function<void()> fn, double seconds) {
    std::weak_ptr<LifeToken> life = Lifetime();
    // Drop ids of calls that already ran, so the list stays short.
    TimerId id = Timers::CallLater(seconds, [life, fn = std::move(fn)] {
        if (engine::IsAlive(life)) fn();
    });
    invokes.push_back(id);
    if (invokes.size() > 64) invokes.erase(invokes.begin(), invokes.begin() + 32);
}

void Behaviour::CancelInvoke() {
    for (TimerId id : invokes)
        Timers::Cancel(id);
    invokes.clear();
}

} // namespace engine
