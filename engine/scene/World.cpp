#include "engine/scene/World.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ExecutionOrder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

template <class T>
std::vector<std::pair<std::weak_ptr<LifeToken>, T*>> Snapshot(const std::vector<std::unique_ptr<T>>& items) {
    std::vector<std::pair<std::weak_ptr<LifeToken>, T*>> out;
    out.reserve(items.size());
    for (auto& item : items)
        out.emplace_back(item->Lifetime(), item.get());
    return out;
}

void CollectSubtree(GameObject& root, std::vector<std::pair<std::weak_ptr<LifeToken>, GameObject*>>& out) {
    out.emplace_back(root.Lifetime(), &root);
    for (auto& child : root.Children())
        CollectSubtree(*child, out);
}

void SetSceneRecursive(GameObject& object, Scene* scene, void (*assign)(GameObject&, Scene*)) {
    assign(object, scene);
    for (auto& child : object.Children())
        SetSceneRecursive(*child, scene, assign);
}

// The index into updateLists of the phase one UpdateKind bit names.
constexpr int PhaseOf(Behaviour::UpdateKind kind) {
    return std::countr_zero(static_cast<unsigned>(kind));
}

std::string ExceptionText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

World::World() : persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    persistent->loaded = true;
    // An empty scene is open from the start, as in a fresh game, so objects always have a home.
    auto untitled = std::make_unique<Scene>("Untitled", -1);
    untitled->loaded = true;
    activeScene = untitled.get();
    scenes.push_back(std::move(untitled));
}

World::~World() {
    // Teardown without callbacks: the game is gone.
    for (auto& s : scenes)
        s->roots.clear();
    persistent->roots.clear();
}

World& World::Current() {
    return Engine::Current().GetWorld();
}

void World::CallSafely(Behaviour& b, void (Behaviour::*fn)(), const char* what) {
    try {
        (b.*fn)();
    } catch (...) {
        Log::Error(std::string("Exception in ") + what + ": " + ExceptionText(std::current_exception()), &b);
    }
}

// ---------------------------------------------------------------- objects

GameObject& World::CreateObject(std::string name, Transform* parent, Scene* scene) {
    auto made = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& ref = *made;
    auto transform = std::make_unique<Transform>();
    transform->gameObject = &ref;
    transform->transform = transform.get();
    ref.transform = transform.get();
    ref.components.push_back(std::move(transform));
    GameObject* parentObject = parent ? &parent->GetGameObject() : nullptr;
    Scene* target = scene ? scene : (creationScene ? creationScene : activeScene);
    if (!target) target = persistent.get();
    Adopt(std::move(made), parentObject, parentObject ? parentObject->scene : target);
    ref.activeInHierarchy = parentObject ? parentObject->activeInHierarchy : true;
    return ref;
}

void World::Attach(GameObject& owner, std::unique_ptr<Component> component, std::type_index type) {
    Component& c = *component;
    c.gameObject = &owner;
    c.transform = owner.transform;
    owner.components.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        b->order = ExecutionOrder::Of(type);
        Register(*b);
        if (awakeBatchDepth > 0) {
            b->inAwakeBatch = true;
            awakeBatch.emplace_back(c.Lifetime(), &c);
            return;
        }
        UpdateBehaviourState(*b);
    }
}

void World::Register(Behaviour& b) {
    for (size_t phase = 0; phase < std::size(updateLists); ++phase) {
        if (!(b.updateMask & (1 << phase))) continue;
        auto& list = updateLists[phase][b.order];
        b.updateSlot[phase] = list.size();
        list.push_back(&b);
    }
}

void World::Unregister(Behaviour& b) {
    for (size_t phase = 0; phase < std::size(updateLists); ++phase) {
        size_t& slot = b.updateSlot[phase];
        if (slot == static_cast<size_t>(-1)) continue;
        auto& list = updateLists[phase][b.order];
        if (slot < list.size() && list[slot] == &b) list[slot] = nullptr;
        slot = static_cast<size_t>(-1);
        updateHoles = true;
    }
}

void World::UpdateBehaviourState(Behaviour& b) {
    if (b.inAwakeBatch || !b.gameObject) return;
    GameObject& go = *b.gameObject;
    std::weak_ptr<LifeToken> life = b.Lifetime();
    if (!b.awoken && go.activeInHierarchy && !b.destroyPending) {
        b.awoken = true;
        CallSafely(b, &Behaviour::Awake, "Awake");
        if (!IsAlive(life)) return;
    }
    bool should = b.awoken && go.activeInHierarchy && b.enabled && !b.destroyPending;
    if (should && !b.onEnabled) {
        b.onEnabled = true;
        CallSafely(b, &Behaviour::OnEnable, "OnEnable");
        if (!IsAlive(life)) return;
        if (b.onEnabled && !b.started && !b.startQueued) {
            b.startQueued = true;
            startQueue.emplace_back(life, &b);
        }
    } else if (!should && b.onEnabled) {
        b.onEnabled = false;
        if (auto* routines = Engine::Find<RoutineScheduler>()) routines->StopAll(b);
        CallSafely(b, &Behaviour::OnDisable, "OnDisable");
    }
}

void World::UpdateHierarchyActive(GameObject& object, bool parentActive) {
    // First settle the flags of the whole subtree, so callbacks see a consistent hierarchy.
    std::vector<std::pair<std::weak_ptr<LifeToken>, GameObject*>> changed;
    std::function<void(GameObject&, bool)> settle = [&](GameObject& go, bool above) {
        bool now = above && go.activeSelf;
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
        for (auto& [clife, c] : Snapshot(go->components)) {
            if (!IsAlive(clife)) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c)) UpdateBehaviourState(*b);
        }
    }
}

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

void World::BeginAwakeBatch() {
    ++awakeBatchDepth;
}

void World::EndAwakeBatch() {
    if (--awakeBatchDepth > 0) return;
    auto batch = std::move(awakeBatch);
    awakeBatch.clear();
    std::stable_sort(batch.begin(), batch.end(), [](const auto& a, const auto& b) {
        return static_cast<Behaviour*>(a.second)->order < static_cast<Behaviour*>(b.second)->order;
    });
    for (auto& [life, c] : batch) {
        if (!IsAlive(life)) continue;
        auto* b = static_cast<Behaviour*>(c);
        b->inAwakeBatch = false;
        UpdateBehaviourState(*b);
    }
}

std::unique_ptr<GameObject> World::Detach(GameObject& object) {
    auto& owner = object.parent ? object.parent->children : object.scene->roots;
    for (auto it = owner.begin(); it != owner.end(); ++it) {
        if (it->get() == &object) {
            auto out = std::move(*it);
            owner.erase(it);
            return out;
        }
    }
    return nullptr;
}

void World::Adopt(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene, int index) {
    GameObject& ref = *object;
    ref.parent = parent;
    SetSceneRecursive(ref, scene, [](GameObject& go, Scene* s) { go.scene = s; });
    auto& owner = parent ? parent->children : scene->roots;
    if (index < 0 || index >= static_cast<int>(owner.size()))
        owner.push_back(std::move(object));
    else
        owner.insert(owner.begin() + index, std::move(object));
}

void World::Reparent(GameObject& object, GameObject* newParent) {
    if (newParent == object.parent) return;
    for (GameObject* p = newParent; p; p = p->parent) {
        if (p == &object) {
            Log::Error("Cannot make an object a child of itself or of its own child: " + object.Name(),
                       &object);
            return;
        }
    }
    Scene* scene = newParent ? newParent->scene : object.scene;
    auto owned = Detach(object);
    Adopt(std::move(owned), newParent, scene);
    object.transform->MarkDirty();
    UpdateHierarchyActive(object, newParent ? newParent->activeInHierarchy : true);
}

void World::SetSiblingIndex(GameObject& object, int index) {
    GameObject* parent = object.parent;
    Scene* scene = object.scene;
    auto owned = Detach(object);
    if (!owned) return;
    Adopt(std::move(owned), parent, scene, index);
}

void World::MoveToScene(GameObject& object, Scene& scene) {
    if (object.parent) {
        Log::Error("Only root objects can be moved to another scene: " + object.Name(), &object);
        return;
    }
    if (object.scene == &scene) return;
    auto owned = Detach(object);
    Adopt(std::move(owned), nullptr, &scene);
}

// ---------------------------------------------------------------- destruction

void World::MarkPending(GameObject& object) {
    object.destroyPending = true;
    for (auto& c : object.components)
        c->destroyPending = true;
    for (auto& child : object.children)
        MarkPending(*child);
}

void World::Destroy(Object& object, double seconds) {
    if (!object.IsAlive()) return;
    if (seconds > 0) {
        timedDestroy.push_back({object.Lifetime(), &object, Time::Elapsed() + seconds});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        if (go->destroyPending) return;
        MarkPending(*go);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying the transform is not allowed; destroy the game object instead.", c);
            return;
        }
        if (c->destroyPending) return;
        c->destroyPending = true;
    } else {
        Log::Warning("Only game objects and components can be destroyed: " + object.Name());
        return;
    }
    pendingDestroy.emplace_back(object.Lifetime(), &object);
}

void World::DestroyImmediate(Object& object) {
    if (!object.IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        MarkPending(*go);
        DestroyObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying the transform is not allowed; destroy the game object instead.", c);
            return;
        }
        c->destroyPending = true;
        DestroyComponentNow(*c);
    }
}

void World::DestroyObjectNow(GameObject& object) {
    std::vector<std::pair<std::weak_ptr<LifeToken>, GameObject*>> subtree;
    CollectSubtree(object, subtree);
    for (auto& [life, go] : subtree) {
        if (!IsAlive(life)) continue;
        for (auto& [clife, c] : Snapshot(go->components)) {
            auto* b = dynamic_cast<Behaviour*>(c);
            if (!IsAlive(clife) || !b || !b->onEnabled) continue;
            b->onEnabled = false;
            if (auto* routines = Engine::Find<RoutineScheduler>()) routines->StopAll(*b);
            CallSafely(*b, &Behaviour::OnDisable, "OnDisable");
        }
    }
    for (auto& [life, go] : subtree) {
        if (!IsAlive(life)) continue;
        for (auto& [clife, c] : Snapshot(go->components)) {
            auto* b = dynamic_cast<Behaviour*>(c);
            if (!IsAlive(clife) || !b || !b->awoken) continue;
            b->awoken = false;
            CallSafely(*b, &Behaviour::OnDestroy, "OnDestroy");
        }
    }
    if (!object.IsAlive()) return;
    subtree.clear();
    CollectSubtree(object, subtree);
    for (auto& [life, go] : subtree) {
        for (auto& c : go->components) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                Unregister(*b);
                if (auto* routines = Engine::Find<RoutineScheduler>()) routines->StopAll(*b);
            }
            c->MarkDead();
        }
        go->MarkDead();
    }
    auto owned = Detach(object);
    owned.reset();
}

void World::DestroyComponentNow(Component& component) {
    std::weak_ptr<LifeToken> life = component.Lifetime();
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        if (b->onEnabled) {
            b->onEnabled = false;
            if (auto* routines = Engine::Find<RoutineScheduler>()) routines->StopAll(*b);
            CallSafely(*b, &Behaviour::OnDisable, "OnDisable");
            if (!IsAlive(life)) return;
        }
        if (b->awoken) {
            b->awoken = false;
            CallSafely(*b, &Behaviour::OnDestroy, "OnDestroy");
            if (!IsAlive(life)) return;
        }
        Unregister(*b);
        if (auto* routines = Engine::Find<RoutineScheduler>()) routines->StopAll(*b);
    }
    component.MarkDead();
    auto& list = component.gameObject->components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            auto owned = std::move(*it);
            list.erase(it);
            owned.reset();
            return;
        }
    }
}

void World::RunDestruction() {
    double now = Time::Elapsed();
    if (!timedDestroy.empty()) {
        auto due = timedDestroy;
        timedDestroy.clear();
        for (auto& t : due) {
            if (!IsAlive(t.life)) continue;
            if (t.time <= now + 1e-9)
                Destroy(*t.object, 0);
            else
                timedDestroy.push_back(t);
        }
    }
    for (size_t i = 0; i < pendingDestroy.size(); ++i) {
        auto [life, object] = pendingDestroy[i];
        if (!IsAlive(life)) continue;
        if (auto* go = dynamic_cast<GameObject*>(object))
            DestroyObjectNow(*go);
        else if (auto* c = dynamic_cast<Component*>(object))
            DestroyComponentNow(*c);
    }
    pendingDestroy.clear();
    if (updateHoles) {
        updateHoles = false;
        for (size_t phase = 0; phase < std::size(updateLists); ++phase) {
            for (auto& [order, list] : updateLists[phase]) {
                size_t w = 0;
                for (size_t r = 0; r < list.size(); ++r) {
                    if (!list[r]) continue;
                    list[r]->updateSlot[phase] = w;
                    list[w++] = list[r];
                }
                list.resize(w);
            }
        }
    }
    deadScenes.clear();
}

// ---------------------------------------------------------------- frame phases

void World::RunStarts() {
    // Entries of behaviours destroyed since they were queued must go before the sort reads them.
    startQueue.erase(
        std::remove_if(startQueue.begin(), startQueue.end(), [](const auto& e) { return !IsAlive(e.first); }),
        startQueue.end());
    std::stable_sort(startQueue.begin(), startQueue.end(),
                     [](const auto& a, const auto& b) { return a.second->order < b.second->order; });
    for (size_t i = 0; i < startQueue.size(); ++i) {
        auto [life, b] = startQueue[i];
        if (!IsAlive(life)) continue;
        b->startQueued = false;
        if (b->onEnabled && !b->started && !b->destroyPending) {
            b->started = true;
            CallSafely(*b, &Behaviour::Start, "Start");
        }
    }
    startQueue.clear();
}

namespace {
template <class Lists>
void RunList(Lists& lists, void (Behaviour::*fn)(), const char* what) {
    for (auto& [order, list] : lists) {
        size_t n = list.size();
        for (size_t i = 0; i < n; ++i) {
            // Objects are scattered over the heap; fetch ahead so large worlds cost the same per object.
            if (i + 16 < n && list[i + 16]) {
                __builtin_prefetch(list[i + 16]);
                __builtin_prefetch(reinterpret_cast<const char*>(list[i + 16]) + 64);
            }
            if (i + 8 < n && list[i + 8]) {
                const char* t = reinterpret_cast<const char*>(&list[i + 8]->GetTransform());
                __builtin_prefetch(t);
                __builtin_prefetch(t + 64);
            }
            Behaviour* b = list[i];
            if (!b) continue;
            if (!b->IsActiveAndEnabled() || !b->HasStarted() || b->IsDestroyPending()) continue;
            try {
                (b->*fn)();
            } catch (...) {
                Log::Error(
                    std::string("Exception in ") + what + ": " + ExceptionText(std::current_exception()), b);
            }
        }
    }
}
} // namespace

void World::RunUpdates() {
    RunList(updateLists[PhaseOf(Behaviour::kUpdate)], &Behaviour::Update, "Update");
}
void World::RunLateUpdates() {
    RunList(updateLists[PhaseOf(Behaviour::kLateUpdate)], &Behaviour::LateUpdate, "LateUpdate");
}
void World::RunFixedUpdates() {
    RunList(updateLists[PhaseOf(Behaviour::kFixedUpdate)], &Behaviour::FixedUpdate, "FixedUpdate");
}

void World::ForEachBehaviour(const std::function<void(Behaviour&)>& fn) {
    std::vector<std::pair<std::weak_ptr<LifeToken>, Behaviour*>> all;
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

void World::ForEachObject(const std::function<bool(GameObject&)>& fn, bool includeInactive) const {
    std::function<bool(GameObject&)> walk = [&](GameObject& go) {
        if (!includeInactive && !go.activeInHierarchy) return true;
        if (!fn(go)) return false;
        for (size_t i = 0; i < go.children.size(); ++i)
            if (!walk(*go.children[i])) return false;
        return true;
    };
    std::vector<Scene*> order;
    for (auto& s : scenes)
        order.push_back(s.get());
    order.push_back(persistent.get());
    for (Scene* s : order)
        for (size_t i = 0; i < s->roots.size(); ++i)
            if (!walk(*s->roots[i])) return;
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(const std::string& path, SceneManager::Builder builder) {
    for (auto& e : buildList) {
        if (e.path == path) {
            e.builder = std::move(builder);
            return;
        }
    }
    buildList.push_back({path, std::move(builder)});
}

int World::FindBuildIndex(const std::string& nameOrPath) const {
    for (size_t i = 0; i < buildList.size(); ++i)
        if (buildList[i].path == nameOrPath) return static_cast<int>(i);
    for (size_t i = 0; i < buildList.size(); ++i)
        if (Scene::NameFromPath(buildList[i].path) == nameOrPath) return static_cast<int>(i);
    return -1;
}

std::string World::BuildPath(int index) const {
    if (index < 0 || index >= static_cast<int>(buildList.size())) return {};
    return buildList[static_cast<size_t>(index)].path;
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes)
        if (s->loaded) out.push_back(s.get());
    return out;
}

bool World::SetActiveScene(Scene& scene) {
    if (!scene.loaded || &scene == persistent.get()) return false;
    if (activeScene == &scene) return true;
    Scene* previous = activeScene;
    activeScene = &scene;
    activeSceneChanged.Invoke(previous, &scene);
    return true;
}

Scene* World::BuildScene(int buildIndex) {
    auto& entry = buildList[static_cast<size_t>(buildIndex)];
    auto made = std::make_unique<Scene>(entry.path, buildIndex);
    Scene* scene = made.get();
    scenes.push_back(std::move(made));
    Scene* previousTarget = creationScene;
    creationScene = scene;
    BeginAwakeBatch();
    try {
        if (entry.builder) entry.builder(*scene);
    } catch (...) {
        Log::Error("Exception while building scene " + entry.path + ": " +
                   ExceptionText(std::current_exception()));
    }
    creationScene = previousTarget;
    scene->loaded = true;
    EndAwakeBatch();
    return scene;
}

void World::UnloadNow(Scene& scene) {
    if (!scene.loaded || scene.unloading) return;
    scene.unloading = true;
    std::vector<std::pair<std::weak_ptr<LifeToken>, GameObject*>> roots = Snapshot(scene.roots);
    for (auto& [life, go] : roots)
        if (IsAlive(life)) {
            MarkPending(*go);
            DestroyObjectNow(*go);
        }
    scene.roots.clear();
    scene.loaded = false;
    std::unique_ptr<Scene> owned;
    for (auto it = scenes.begin(); it != scenes.end(); ++it) {
        if (it->get() == &scene) {
            owned = std::move(*it);
            scenes.erase(it);
            break;
        }
    }
    if (activeScene == &scene) {
        activeScene = nullptr;
        for (auto& s : scenes)
            if (s->loaded) {
                activeScene = s.get();
                break;
            }
        activeSceneChanged.Invoke(&scene, activeScene);
    }
    sceneUnloaded.Invoke(scene);
    scene.MarkDead();
    if (owned) deadScenes.push_back(std::move(owned));
}

void World::UnloadAllForSingle() {
    auto current = LoadedScenes();
    for (Scene* s : current)
        UnloadNow(*s);
}

Scene* World::LoadScene(const std::string& nameOrPath, LoadSceneMode mode) {
    int index = FindBuildIndex(nameOrPath);
    if (index < 0) {
        Log::Error("Scene '" + nameOrPath + "' couldn't be loaded because it is not in the build list.");
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) UnloadAllForSingle();
    Scene* scene = BuildScene(index);
    if (mode == LoadSceneMode::Single || !activeScene) SetActiveScene(*scene);
    sceneLoaded.Invoke(*scene, mode);
    return scene;
}

AsyncOperationPtr World::LoadSceneAsync(const std::string& nameOrPath, LoadSceneMode mode) {
    int index = FindBuildIndex(nameOrPath);
    if (index < 0) {
        Log::Error("Scene '" + nameOrPath + "' couldn't be loaded because it is not in the build list.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    int frames = std::max(1, asyncLoadFrames);
    pendingLoads.push_back({op, index, mode, frames, frames, Time::FrameCount()});
    return op;
}

AsyncOperationPtr World::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    if (!scene || !scene->IsAlive() || !scene->loaded || scene->unloading || scene == persistent.get()) {
        op->Finish();
        return op;
    }
    for (auto& u : pendingUnloads)
        if (u.scene == scene) {
            op = u.op;
            return op;
        }
    pendingUnloads.push_back({op, scene, scene->Lifetime(), Time::FrameCount()});
    return op;
}

void World::AdvanceSceneOperations() {
    long frame = Time::FrameCount();
    if (!pendingUnloads.empty()) {
        std::vector<PendingUnload> due, later;
        for (auto& u : pendingUnloads)
            (u.frame < frame ? due : later).push_back(u);
        pendingUnloads = std::move(later);
        for (auto& u : due) {
            if (IsAlive(u.life)) UnloadNow(*u.scene);
            u.op->Finish();
        }
    }
    if (!pendingLoads.empty()) {
        std::vector<PendingLoad> current = std::move(pendingLoads);
        pendingLoads.clear();
        std::vector<PendingLoad> keep;
        for (auto& load : current) {
            if (load.frame >= frame) {
                keep.push_back(load);
                continue;
            }
            if (--load.framesLeft > 0) {
                load.op->SetProgress(0.9f * static_cast<float>(load.framesTotal - load.framesLeft) /
                                     static_cast<float>(load.framesTotal));
                keep.push_back(load);
                continue;
            }
            if (load.mode == LoadSceneMode::Single) UnloadAllForSingle();
            Scene* scene = BuildScene(load.buildIndex);
            if (load.mode == LoadSceneMode::Single || !activeScene) SetActiveScene(*scene);
            sceneLoaded.Invoke(*scene, load.mode);
            load.op->Finish();
        }
        // Loads requested by the callbacks above were appended meanwhile; keep them after these.
        keep.insert(keep.end(), pendingLoads.begin(), pendingLoads.end());
        pendingLoads = std::move(keep);
    }
}

} // namespace engine
