#include "engine/scene/Behaviour.h"

#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

namespace {
// The pending Invoke calls of the few behaviours that have any, so a behaviour carries a bit, not a list.
// Never destroyed: behaviours may be freed during static destruction.
std::unordered_map<const Behaviour*, std::vector<TimerId>>& PendingInvokes() {
    static auto* pending = new std::unordered_map<const Behaviour*, std::vector<TimerId>>();
    return *pending;
}
} // namespace

Behaviour::~Behaviour() {
    CancelInvoke();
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
    // A call that runs takes its own id off the list, so the list holds exactly the pending ones. It
    // runs only while this behaviour lives, so `this` is safe there.
    TimerId id = Timers::CallLater(seconds, [this, life, slot, fn = std::move(fn)] {
        if (!engine::IsAlive(life)) return;
        if (auto found = PendingInvokes().find(this); found != PendingInvokes().end()) {
            std::erase(found->second, *slot);
            if (found->second.empty()) {
                PendingInvokes().erase(found);
                hasInvokes = false;
            }
        }
        fn();
    });
    *slot = id;
    PendingInvokes()[this].push_back(id);
    hasInvokes = true;
}

void Behaviour::CancelInvoke() {
    if (!hasInvokes) return;
    hasInvokes = false;
    auto found = PendingInvokes().find(this);
    if (found == PendingInvokes().end()) return;
    const std::vector<TimerId> ids = std::move(found->second);
    PendingInvokes().erase(found);
    if (Engine::Exists())
        for (TimerId id : ids)
            Timers::Cancel(id);
}

} // namespace engine
