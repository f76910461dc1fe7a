/*
 * Carries game objects and their behaviours from creation to release and runs their callbacks.
 * Attaching a behaviour puts it on the update lists and wakes it, at once or when an awake batch
 * closes; UpdateBehaviourState then decides on Awake and OnEnable and queues Start. RunStarts and
 * the update runs work through those queues and lists, and RunDestruction ends what Destroy queued
 * and closes the gaps left behind. Callbacks may destroy nearly anything, so pointers held across
 * one are paired with a WeakLife and checked before use.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ExecutionOrder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Visits the parent before its children. The child count is read again at each step, so children
// added during the walk are visited too.
template <class Fn>
void ForSubtree(GameObject& root, Fn&& fn) {
    fn(root);
    for (size_t i = 0; i < root.Children().size(); ++i)
        ForSubtree(*root.Children()[i], fn);
}

// The index into updateLists of the phase one UpdateKind bit names.
constexpr int PhaseOf(Behaviour::UpdateKind kind) {
    // The position of the single set bit is the phase, so a kind of value 4 gives 2. Register
    // tests the same bits with 1 << phase.
    return std::countr_zero(static_cast<unsigned>(kind));
}

// Queues swell for a frame when many objects are made or ended at once; afterwards they keep no more
// room than a usual frame needs.
constexpr size_t kKeptQueueRoom = 1024;

template <class Queue>
void EmptyQueue(Queue& queue) {
    queue.clear();
    // clear() keeps the capacity; swapping with a new queue hands the memory back.
    if (queue.capacity() > kKeptQueueRoom) Queue().swap(queue);
}

} // namespace

// Rethrows the exception to find out its type. The pointer must not be null, so call it from
// inside a catch block.
std::string World::ExceptionText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

World::World() : persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    persistent->loaded = true;
    // An empty scene is open from the start, as in a fresh game, so objects always have a home.
    auto untitled = std::make_unique<Scene>("Untitled", -1);
    untitled->loaded = true;
    // The raw pointer is taken before the scene moves into the list; moving the unique_ptr does
    // not move the scene.
    activeScene = untitled.get();
    scenes.push_back(std::move(untitled));
}

World::~World() {
    // ReleaseAll ran while the engine was whole; what is left goes without callbacks.
    for (auto& s : scenes)
        s->roots.clear();
    persistent->roots.clear();
}

World& World::Current() {
    return Engine::Current().GetWorld();
}

// Keeps an exception in one behaviour from stopping the caller's loop: it is logged and the next
// one runs. The callback may also free the behaviour, so callers check its life afterwards.
void World::CallSafely(Behaviour& b, void (Behaviour::*fn)(), const char* what) {
    try {
        (b.*fn)();
    } catch (...) {
        Log::Error(std::string("Exception in ") + what + ": " + ExceptionText(std::current_exception()), &b);
    }
}

void World::StopRoutines(Behaviour& b) {
    if (auto* routines = Engine::Find<RoutineScheduler>()) routines->StopAll(b);
}

// ---------------------------------------------------------------- objects

GameObject& World::CreateObject(std::string name, Transform* parent, Scene* scene) {
    auto made = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& ref = *made;
    ref.components.reserve(2); // the transform and, most often, one more
    auto transform = std::make_unique<Transform>();
    transform->gameObject = &ref;
    transform->transform = transform.get();
    ref.transform = transform.get();
    ref.components.push_back(std::move(transform));
    GameObject* parentObject = parent ? &parent->GetGameObject() : nullptr;
    // An explicit scene wins, then the scene being built, then the active one, then the persistent
    // one. All of this yields to a parent, whose scene the object joins.
    Scene* target = scene ? scene : (creationScene ? creationScene : activeScene);
    if (!target) target = persistent.get();
    Adopt(std::move(made), parentObject, parentObject ? parentObject->scene : target);
    // Set directly, without callbacks: the object has nothing but its transform yet. Under an
    // inactive parent it starts inactive, so behaviours added later do not wake.
    ref.activeInHierarchy = parentObject ? parentObject->activeInHierarchy : true;
    return ref;
}

// Outside an awake batch, Awake and OnEnable run before this returns, so the new component may
// already have been destroyed by its own callbacks.
void World::Attach(GameObject& owner, std::unique_ptr<Component> component, std::type_index type) {
    Component& c = *component;
    c.gameObject = &owner;
    c.transform = owner.transform;
    owner.components.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        // The order selects the list within each phase, so it must be set before Register.
        b->order = ExecutionOrder::Of(type);
        Register(*b);
        if (awakeBatchDepth > 0) {
            // The flag makes UpdateBehaviourState pass over this behaviour until EndAwakeBatch
            // reaches it.
            b->inAwakeBatch = true;
            awakeBatch.emplace_back(c.Lifetime(), &c);
            return;
        }
        UpdateBehaviourState(*b);
    }
}

// Enters the behaviour in one list for each bit of its mask; a mask of 3 gives phases 0 and 1.
// Inactive behaviours are listed too and skipped by RunList. The slot is remembered so that
// Unregister need not search.
void World::Register(Behaviour& b) {
    for (size_t phase = 0; phase < std::size(updateLists); ++phase) {
        if (!(b.updateMask & (1 << phase))) continue;
        auto& list = updateLists[phase][b.order];
        b.updateSlot[phase] = static_cast<uint32_t>(list.size());
        list.push_back({&b, b.transform});
    }
}

// List entries hold a copy of the transform pointer for prefetching, so they must be renewed when
// the object's transform is replaced.
void World::UpdateTransformEntries(GameObject& object) {
    for (auto& c : object.components) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b) continue;
        for (size_t phase = 0; phase < std::size(updateLists); ++phase) {
            size_t slot = b->updateSlot[phase];
            if (slot == Behaviour::kNoSlot) continue;
            auto& list = updateLists[phase][b->order];
            if (slot < list.size() && list[slot].behaviour == b) list[slot].transform = object.transform;
        }
    }
}

// Blanks the slot instead of erasing it. Erasing would shift the slots remembered by other
// behaviours and upset a RunList walk in progress; RunDestruction closes the holes later.
void World::Unregister(Behaviour& b) {
    for (size_t phase = 0; phase < std::size(updateLists); ++phase) {
        uint32_t& slot = b.updateSlot[phase];
        if (slot == Behaviour::kNoSlot) continue;
        auto& list = updateLists[phase][b.order];
        if (slot < list.size() && list[slot].behaviour == &b) list[slot] = {nullptr, nullptr};
        slot = Behaviour::kNoSlot;
        updateHoles = true;
    }
}

// Compares what the behaviour should be with what it has been told, and sends the missing
// callbacks. Calling it again without a change does nothing. Awake depends on the object being
// active, not on enabled: a disabled behaviour on an active object wakes now and gets OnEnable
// when it is first enabled.
void World::UpdateBehaviourState(Behaviour& b) {
    if (b.inAwakeBatch || !b.gameObject) return;
    GameObject& go = *b.gameObject;
    WeakLife life = b.Lifetime();
    if (!b.awoken && go.activeInHierarchy && !b.destroyPending) {
        // Flags are set before their callback, so a nested call from inside it does not send the
        // same one twice.
        b.awoken = true;
        CallSafely(b, &Behaviour::Awake, "Awake");
        if (!IsAlive(life)) return;
    }
    // Worked out after Awake, which may have disabled the behaviour or deactivated its object.
    bool should = b.awoken && go.activeInHierarchy && b.enabled && !b.destroyPending;
    if (should && !b.onEnabled) {
        b.onEnabled = true;
        CallSafely(b, &Behaviour::OnEnable, "OnEnable");
        if (!IsAlive(life)) return;
        // OnEnable may have switched the behaviour off again, in which case nothing is queued.
        // startQueued keeps it to one entry when it is toggled several times before its start.
        if (b.onEnabled && !b.started && !b.startQueued) {
            b.startQueued = true;
            startQueue.emplace_back(life, &b);
        }
    } else if (!should && b.onEnabled) {
        b.onEnabled = false;
        StopRoutines(b);
        CallSafely(b, &Behaviour::OnDisable, "OnDisable");
    }
}

void World::UpdateHierarchyActive(GameObject& object, bool parentActive) {
    // First settle the flags of the whole subtree, so callbacks see a consistent hierarchy.
    std::vector<std::pair<WeakLife, GameObject*>> changed;
    std::function<void(GameObject&, bool)> settle = [&](GameObject& go, bool above) {
        bool now = above && go.activeSelf;
        // Only objects whose effective state flips are recorded. A child that was inactive by its
        // own flag stays so when its parent is switched off, and gets no callback.
        if (now != go.activeInHierarchy) {
            go.activeInHierarchy = now;
            changed.emplace_back(go.Lifetime(), &go);
        }
        for (auto& child : go.children)
            settle(*child, now);
    };
    settle(object, parentActive);
    for (auto& [life, go] : changed) {
        if (!IsAlive(life)) continue;
        // Works on a snapshot because callbacks may add or remove components. If one switches the
        // object back, the later checks read the current flags and do not act on the old change.
        for (auto& [clife, c] : Snapshot(go->components)) {
            if (!IsAlive(clife)) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c)) UpdateBehaviourState(*b);
        }
    }
}

// Under an inactive parent only the object's own flag changes; the callbacks wait until the parent
// becomes active.
void World::SetActive(GameObject& object, bool value) {
    if (object.activeSelf == value) return;
    object.activeSelf = value;
    UpdateHierarchyActive(object, object.parent ? object.parent->activeInHierarchy : true);
}

void World::SetEnabled(Behaviour& b, bool value) {
    if (b.enabled == value) return;
    b.enabled = value;
    UpdateBehaviourState(b);
}

// Batches nest, and each call needs its matching EndAwakeBatch: until the outermost one closes, no
// behaviour attached meanwhile wakes.
void World::BeginAwakeBatch() {
    ++awakeBatchDepth;
}

void World::EndAwakeBatch() {
    if (--awakeBatchDepth > 0) return;
    // Taken out first, so a batch opened by one of the callbacks below fills a list of its own.
    auto batch = std::move(awakeBatch);
    awakeBatch.clear();
    std::stable_sort(batch.begin(), batch.end(), [](const auto& a, const auto& b) {
        return static_cast<Behaviour*>(a.second)->order < static_cast<Behaviour*>(b.second)->order;
    });
    for (auto& [life, c] : batch) {
        if (!IsAlive(life)) continue;
        auto* b = static_cast<Behaviour*>(c);
        // Cleared one at a time: if an early behaviour activates an object later in the batch,
        // that one still waits for its turn.
        b->inAwakeBatch = false;
        UpdateBehaviourState(*b);
    }
}

// ---------------------------------------------------------------- the release path

// The mark is set as the request is queued; it needs no clearing: the frame's destruction phase ends
// everything queued before the queue is emptied.
bool World::QueuedForDestruction(const GameObject& object) {
    return object.destroyQueued;
}
bool World::QueuedForDestruction(const Component& component) {
    return component.destroyQueued;
}

// Without a delay this only marks and queues; callbacks and freeing follow in RunDestruction, so
// the object stays usable until then.
void World::Destroy(Object& object, double seconds) {
    if (!object.IsAlive()) return;
    if (seconds > 0) {
        // Stored as an absolute time and not marked pending: a request for 2 seconds made at 10
        // falls due at 12, and the object runs normally in between.
        timedDestroy.push_back({object.Lifetime(), &object, Time::Elapsed() + seconds});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        // A mark it got from a doomed parent does not make the request: it may leave that parent yet.
        if (go->destroyPending && QueuedForDestruction(*go)) return;
        MarkPending(*go);
        go->destroyQueued = true;
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying the transform is not allowed; destroy the game object instead.", c);
            return;
        }
        if (c->destroyPending) return;
        c->destroyPending = true;
        c->destroyQueued = true;
    } else {
        Log::Warning("Only game objects and components can be destroyed: " + object.Name());
        return;
    }
    pendingDestroy.emplace_back(object.Lifetime(), &object);
}

// Frees the object before returning, so the caller must not use the reference afterwards. Entries
// still in a queue are skipped there by their life check.
void World::DestroyImmediate(Object& object) {
    if (!object.IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        Release(*go);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying the transform is not allowed; destroy the game object instead.", c);
            return;
        }
        Release(*c);
    }
}

// Sends OnDisable to the whole group before the first OnDestroy, so no behaviour is torn down
// while a neighbour still counts as enabled. One that never woke gets neither. The result tells
// Release whether callbacks ran that could have made new objects.
bool World::RunEndCallbacks(const BehaviourLives& behaviours) {
    bool ran = false;
    for (auto& [life, b] : behaviours) {
        if (!IsAlive(life) || !b->onEnabled) continue;
        b->onEnabled = false;
        StopRoutines(*b);
        CallSafely(*b, &Behaviour::OnDisable, "OnDisable");
        ran = true;
    }
    for (auto& [life, b] : behaviours) {
        if (!IsAlive(life) || !b->awoken) continue;
        b->awoken = false;
        CallSafely(*b, &Behaviour::OnDestroy, "OnDestroy");
        ran = true;
    }
    return ran;
}

// Repeats until a round has no callback left to run, because OnDisable and OnDestroy may create
// more behaviours underneath. Usually the first round does the work and the second finds nothing.
void World::Release(GameObject& object) {
    WeakLife life = object.Lifetime();
    for (int round = 0;; ++round) {
        // Marked first, so nothing under it wakes, updates or starts while its callbacks run.
        MarkPending(object);
        // Collected afresh each round to include what the last callbacks made, and held with lives
        // since a callback may free some of them.
        BehaviourLives behaviours;
        ForSubtree(object, [&](GameObject& go) {
            for (auto& c : go.components)
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b->Lifetime(), b);
        });
        if (!RunEndCallbacks(behaviours)) break;
        // A callback may have ended it at once; that release did the rest.
        if (!IsAlive(life)) return;
        if (round == kMaxReleaseRounds) {
            // At the limit the remaining behaviours are ended without callbacks, which guarantees
            // that the loop finishes.
            Log::Error("Objects kept being made under " + object.Name() + " while it was destroyed", &object);
            break;
        }
    }
    ReleaseQuietly(object);
}

// Frees the subtree without sending OnDisable or OnDestroy. Routines and list slots go first,
// since both refer to behaviours about to be freed.
void World::ReleaseQuietly(GameObject& object) {
    ForSubtree(object, [&](GameObject& go) {
        for (auto& c : go.components) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                b->onEnabled = false;
                b->awoken = false;
                StopRoutines(*b);
                Unregister(*b);
            }
        }
    });
    // The whole subtree is marked dead before any of it is freed, so a destructor that checks a
    // life cannot take a neighbour for a living object.
    ForSubtree(object, [](GameObject& go) {
        for (auto& c : go.components)
            c->MarkDead();
        go.MarkDead();
    });
    // Detaching hands over ownership, so destructors run when the object is no longer reachable
    // from its former place.
    auto owned = Detach(object);
    owned.reset();
}

void World::Release(Component& component) {
    WeakLife life = component.Lifetime();
    component.destroyPending = true;
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        RunEndCallbacks({{life, b}});
        if (!IsAlive(life)) return;
        // RunEndCallbacks stops routines only for an enabled behaviour and before its callbacks;
        // this also ends those started by OnDisable or OnDestroy.
        StopRoutines(*b);
        Unregister(*b);
    }
    component.MarkDead();
    auto& list = component.gameObject->components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            // Moved out and erased before it is freed, so its destructor sees a component list
            // without it.
            auto owned = std::move(*it);
            list.erase(it);
            owned.reset();
            return;
        }
    }
}

// Ends all objects, the persistent scene's included. Callbacks can make new roots, so it goes
// round again until none are left; after kMaxReleaseRounds rounds the rest is released quietly,
// with no callback to make more.
void World::ReleaseAll() {
    auto anyLeft = [this] {
        for (auto& s : scenes)
            if (!s->roots.empty()) return true;
        return !persistent->roots.empty();
    };
    for (int round = 0; anyLeft(); ++round) {
        // Gathered up front because releasing a root changes the lists being read. A root may also
        // end another one, hence the life check below.
        std::vector<std::pair<WeakLife, GameObject*>> roots;
        for (auto& s : scenes)
            for (auto& entry : Snapshot(s->roots))
                roots.push_back(entry);
        for (auto& entry : Snapshot(persistent->roots))
            roots.push_back(entry);
        for (auto& [life, go] : roots) {
            if (!IsAlive(life)) continue;
            if (round < kMaxReleaseRounds)
                Release(*go);
            else
                ReleaseQuietly(*go);
        }
    }
    EmptyQueue(pendingDestroy);
    EmptyQueue(timedDestroy);
}

// Must not run during an update walk, since it shrinks the lists. Timed requests come first, so
// those now due join the queue and end in this same pass.
void World::RunDestruction() {
    double now = Time::Elapsed();
    if (!timedDestroy.empty()) {
        // Works on a copy so the list can be refilled with the entries not yet due.
        auto due = timedDestroy;
        timedDestroy.clear();
        for (auto& t : due) {
            if (!IsAlive(t.life)) continue;
            // The small margin absorbs rounding in the sum: an entry due at 12 is taken when the
            // clock reads 11.9999999995.
            if (t.time <= now + 1e-9)
                Destroy(*t.object, 0);
            else
                timedDestroy.push_back(t);
        }
    }
    // Callbacks may queue more destruction. The size is read each turn, so those requests are
    // handled in this pass too, and each entry is copied because growth can move the queue's
    // storage.
    for (size_t i = 0; i < pendingDestroy.size(); ++i) {
        auto [life, object] = pendingDestroy[i];
        if (!IsAlive(life)) continue;
        if (auto* go = dynamic_cast<GameObject*>(object))
            Release(*go);
        else if (auto* c = dynamic_cast<Component*>(object))
            Release(*c);
    }
    EmptyQueue(pendingDestroy);
    if (updateHoles) {
        updateHoles = false;
        for (size_t phase = 0; phase < std::size(updateLists); ++phase) {
            for (auto& [order, list] : updateLists[phase]) {
                // Packs the list in place, keeping its order, and corrects the remembered slots.
                // From A, hole, B it makes A, B: B's slot goes from 2 to 1 and the list ends at w
                // = 2.
                size_t w = 0;
                for (size_t r = 0; r < list.size(); ++r) {
                    if (!list[r].behaviour) continue;
                    list[r].behaviour->updateSlot[phase] = static_cast<uint32_t>(w);
                    list[w++] = list[r];
                }
                list.resize(w);
                // After many ended at once, the room they had goes too.
                if (list.capacity() > 2 * w + kKeptQueueRoom) list.shrink_to_fit();
            }
        }
    }
    // Freed last, after the queued objects have run their callbacks.
    deadScenes.clear();
}

// ---------------------------------------------------------------- frame phases

void World::BeginFrame() {
    inFrame = true;
}

void World::RunStarts() {
    // Entries of behaviours destroyed since they were queued must go before the sort reads them.
    startQueue.erase(
        std::remove_if(startQueue.begin(), startQueue.end(), [](const auto& e) { return !IsAlive(e.first); }),
        startQueue.end());
    // Lower orders start first and equal ones keep their queue order: A(0), B(-10), C(0) start as
    // B, A, C.
    std::stable_sort(startQueue.begin(), startQueue.end(),
                     [](const auto& a, const auto& b) { return a.second->order < b.second->order; });
    // A Start may enable further behaviours. They are appended and start in this same pass, after
    // the sorted ones whatever their order.
    for (size_t i = 0; i < startQueue.size(); ++i) {
        auto [life, b] = startQueue[i];
        if (!IsAlive(life)) continue;
        // Cleared even when Start is not called now, so a behaviour disabled while waiting is
        // queued again at its next enabling.
        b->startQueued = false;
        if (b->onEnabled && !b->started && !b->destroyPending) {
            // Set before the call, so a Start that throws is not repeated and the behaviour still
            // gets its updates.
            b->started = true;
            CallSafely(*b, &Behaviour::Start, "Start");
        }
    }
    EmptyQueue(startQueue);
}

template <class Lists, class Call>
void World::RunList(Lists& lists, Call call, const char* what) {
    // Why reading the lists here is safe: an entry is either null or a behaviour that has not been
    // released, because the release path takes a behaviour off its lists before it frees it, and nothing
    // else frees one. Slots below n stay valid memory for the whole walk: the lists only grow during a
    // frame (a behaviour made meanwhile is appended, and starts next frame) and shrink in RunDestruction.
    for (auto& [order, list] : lists) {
        // Fixed before the walk, so behaviours appended to this list by a callback are not reached
        // in this run.
        size_t n = list.size();
        for (size_t i = 0; i < n; ++i) {
            // Objects are scattered over the heap; fetch ahead so large worlds cost the same per object.
            // A prefetch never faults, whatever the address, and the only read it needs is of the slot
            // (valid, above). The slot holds the transform beside the behaviour (kept current when an
            // object's transform is replaced), so neither fetch waits on another load.
            if (i + 16 < n) {
                // Behaviours are fetched 16 slots ahead and transforms 8 ahead, each as two blocks
                // 64 bytes apart. The last 16 slots go without.
                const char* behaviour = reinterpret_cast<const char*>(list[i + 16].behaviour);
                __builtin_prefetch(behaviour);
                __builtin_prefetch(behaviour + 64);
                const char* transform = reinterpret_cast<const char*>(list[i + 8].transform);
                __builtin_prefetch(transform);
                __builtin_prefetch(transform + 64);
            }
            Behaviour* b = list[i].behaviour;
            if (!b) continue;
            // Tested just before each call, so a behaviour that an earlier one disabled or
            // destroyed is skipped within the same run.
            if (!b->IsActiveAndEnabled() || !b->HasStarted() || b->IsDestroyPending()) continue;
            try {
                call(*b);
            } catch (...) {
                Log::Error(
                    std::string("Exception in ") + what + ": " + ExceptionText(std::current_exception()), b);
            }
        }
    }
}

// The three runs differ only in the list they take and the method they call; the order between
// behaviours and the handling of exceptions come from RunList.
void World::RunUpdates() {
    RunList(
        updateLists[PhaseOf(Behaviour::kUpdate)], [](Behaviour& b) { b.Update(); }, "Update");
}
void World::RunLateUpdates() {
    RunList(
        updateLists[PhaseOf(Behaviour::kLateUpdate)], [](Behaviour& b) { b.LateUpdate(); }, "LateUpdate");
}
void World::RunFixedUpdates() {
    RunList(
        updateLists[PhaseOf(Behaviour::kFixedUpdate)], [](Behaviour& b) { b.FixedUpdate(); }, "FixedUpdate");
}

// Collects all behaviours before the first call, so callbacks may create or destroy objects
// freely. New ones are not visited, and those ended or disabled meanwhile are skipped.
void World::ForEachBehaviour(const std::function<void(Behaviour&)>& fn) {
    std::vector<std::pair<WeakLife, Behaviour*>> all;
    ForEachObject(
        [&](GameObject& go) {
            for (auto& c : go.components)
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) all.emplace_back(b->Lifetime(), b);
            return true;
        },
        false);
    for (auto& [life, b] : all)
        if (IsAlive(life) && b->onEnabled) fn(*b);
}

void World::BroadcastPause(bool paused) {
    ForEachBehaviour([&](Behaviour& b) {
        // CallSafely takes methods without arguments, so the callbacks with a bool guard
        // themselves here; an exception still leaves the others to be told.
        try {
            b.OnApplicationPause(paused);
        } catch (...) {
            Log::Error("Exception in OnApplicationPause: " + ExceptionText(std::current_exception()), &b);
        }
    });
}

void World::BroadcastFocus(bool focused) {
    ForEachBehaviour([&](Behaviour& b) {
        try {
            b.OnApplicationFocus(focused);
        } catch (...) {
            Log::Error("Exception in OnApplicationFocus: " + ExceptionText(std::current_exception()), &b);
        }
    });
}

void World::BroadcastQuit() {
    ForEachBehaviour(
        [&](Behaviour& b) { CallSafely(b, &Behaviour::OnApplicationQuit, "OnApplicationQuit"); });
}

} // namespace engine
