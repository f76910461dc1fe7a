#include "engine/scene/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

Behaviour::~Behaviour() {
    if (!Engine::Exists() || !invokes) return;
    for (TimerId id : *invokes)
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
    WeakLife life = Lifetime();
    auto slot = std::make_shared<TimerId>(0);
    if (!invokes) invokes = std::make_unique<std::vector<TimerId>>();
    // A call that runs takes its own id off the list, so the list holds exactly the pending ones. It
    // runs only while this behaviour lives, so `this` is safe there.
    TimerId id = Timers::CallLater(seconds, [this, life, slot, fn = std::move(fn)] {
        if (!engine::IsAlive(life)) return;
        std::erase(*invokes, *slot);
        fn();
    });
    *slot = id;
    invokes->push_back(id);
}

void Behaviour::CancelInvoke() {
    if (!invokes) return;
    for (TimerId id : *invokes)
        Timers::Cancel(id);
    invokes->clear();
}

} // namespace engine
