/*
 * Hands out prefab instances, reusing idle ones, and takes them back. Each prefab has an entry
 * with its template pose and idle instances, while a second list holds what is out together with
 * its entry index; entries are only appended, so an index stays valid. A spawn takes or builds an
 * instance, poses, activates and lists it, then runs OnSpawn; a despawn unlists it, runs
 * OnDespawn, deactivates it and parks it under the root. References that have gone empty are
 * pruned at the start of most operations.
 */
#include "engine/pool/ObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneManager.h"

namespace engine {

ObjectPool& ObjectPool::Current() {
    return Engine::Current().Get<ObjectPool>();
}

Transform& ObjectPool::Root() {
    auto& self = Current();
    // A holder awaiting destruction is replaced as well, since instances parked under it would go
    // down with it.
    if (!self.root || self.root->IsDestroyPending()) {
        GameObject& go = GameObject::Create("ObjectPool");
        SceneManager::DontDestroyOnLoad(go);
        self.root = go;
    }
    return self.root->GetTransform();
}

size_t ObjectPool::EntryOf(const Prefab& prefab) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].prefab == prefab) return i;
    Entry entry;
    entry.prefab = prefab;
    // Appending may reallocate the vector, so callers keep the returned index and not a reference
    // to the entry.
    entries.push_back(std::move(entry));
    return entries.size() - 1;
}

void ObjectPool::Prune() {
    std::erase_if(spawned, [](const Live& l) { return !l.object; });
    for (auto& e : entries)
        std::erase_if(e.idle, [](const Ref<GameObject>& r) { return !r; });
}

// Takes the most recently returned instance first. Prune removes only empty references, so
// instances still awaiting destruction are discarded here.
GameObject* ObjectPool::TakeIdle(Entry& entry) {
    while (!entry.idle.empty()) {
        GameObject* go = entry.idle.back().Get();
        entry.idle.pop_back();
        if (go && !go->IsDestroyPending()) return go;
    }
    return nullptr;
}

GameObject* ObjectPool::Build(size_t index, Transform* parent) {
    GameObject* go = &entries[index].prefab.Instantiate(parent);
    // Taken after Instantiate, so that growth of the entries during it cannot leave this reference
    // dangling.
    Entry& entry = entries[index];
    // Captured once, from the first instance built, because a returned instance carries whatever
    // placement its last use left behind.
    if (!entry.poseKnown) {
        // Built under a parent the template keeps its local placement, so these are the template's values.
        Transform& t = go->GetTransform();
        entry.pose = {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
        entry.poseKnown = true;
    }
    return go;
}

GameObject* ObjectPool::Place(size_t index, Transform* parent, bool worldPositionStays) {
    GameObject* go = TakeIdle(entries[index]);
    if (!go) {
        go = Build(index, parent);
    } else {
        go->GetTransform().SetParent(parent, false);
        // The pool's holder lives in the persistent scene, so a reused instance without a parent
        // is moved to the active scene. With no active scene it stays where it is.
        if (!parent) {
            if (Scene* active = SceneManager::GetActiveScene())
                SceneManager::MoveGameObjectToScene(*go, *active);
        }
    }
    const Pose& pose = entries[index].pose;
    Transform& t = go->GetTransform();
    // The same template numbers are read as a world or a local pose. A template at x = 1 under an
    // unrotated, unscaled parent at x = 10 lands at world x = 1 with the flag and at 11 without
    // it. Scale is local in both cases.
    if (worldPositionStays) {
        t.SetPositionAndRotation(pose.position, pose.rotation);
    } else {
        t.SetLocalPosition(pose.position);
        t.SetLocalRotation(pose.rotation);
    }
    t.SetLocalScale(pose.scale);
    return go;
}

namespace {
// Calls the hook on every IPoolable of the tree; false once a hook has destroyed the object.
bool NotifyPoolables(GameObject& go, void (IPoolable::*hook)()) {
    // A hook may destroy the object and with it the components collected below, so this reference
    // is tested before each call.
    Ref<GameObject> alive(go);
    for (IPoolable* p : go.GetComponentsInChildren<IPoolable>(true)) {
        if (!alive) return false;
        (p->*hook)();
    }
    return static_cast<bool>(alive);
}
} // namespace

GameObject* ObjectPool::SpawnPlaced(const Prefab& prefab, Transform* parent, bool worldPositionStays,
                                    const glm::vec3* position, const glm::quat* rotation) {
    if (!prefab) {
        Log::Error("ObjectPool: cannot spawn an empty prefab");
        return nullptr;
    }
    auto& self = Current();
    self.Prune();
    size_t index = self.EntryOf(prefab);
    GameObject* go = self.Place(index, parent, worldPositionStays);
    if (position && rotation) go->GetTransform().SetPositionAndRotation(*position, *rotation);
    // Its OnEnable may end it at once; then nothing of it is read again and there is nothing to hand out.
    Ref<GameObject> alive(go);
    // Activation follows placement, so the OnEnable of a reused instance already sees its final
    // pose.
    go->SetActive(true);
    if (!alive) return nullptr;
    // Listed before the hooks run, so an OnSpawn that despawns its own object is recognised and
    // not treated as a stranger to the pool.
    self.spawned.push_back(Live{alive, index});
    NotifyPoolables(*go, &IPoolable::OnSpawn);
    return alive.Get();
}

GameObject* ObjectPool::Spawn(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
    return SpawnPlaced(prefab, parent, worldPositionStays, nullptr, nullptr);
}

GameObject* ObjectPool::Spawn(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                              Transform* parent) {
    return SpawnPlaced(prefab, parent, false, &position, &rotation);
}

void ObjectPool::PutAway(GameObject& go, size_t index) {
    // Once a hook has destroyed the object there is nothing left to park, and go must not be read
    // again.
    if (!NotifyPoolables(go, &IPoolable::OnDespawn)) return;
    go.SetActive(false);
    go.GetTransform().SetParent(&Root(), false);
    entries[index].idle.emplace_back(go);
}

void ObjectPool::Despawn(GameObject& object) {
    auto& self = Current();
    self.Prune();
    auto it = std::find_if(self.spawned.begin(), self.spawned.end(),
                           [&](const Live& l) { return l.object.Get() == &object; });
    if (it == self.spawned.end()) {
        for (auto& e : self.entries)
            for (auto& r : e.idle)
                if (r.Get() == &object) {
                    Log::Warning("ObjectPool: " + object.Name() + " is already despawned", &object);
                    return;
                }
        Log::Warning("ObjectPool: " + object.Name() + " was not spawned by the pool; destroying it", &object);
        Destroy(object);
        return;
    }
    // Copied out first, because the erase invalidates the iterator.
    size_t index = it->entry;
    self.spawned.erase(it);
    self.PutAway(object, index);
}

void ObjectPool::Despawn(Component& component) {
    Despawn(component.GetGameObject());
}

void ObjectPool::DespawnAll() {
    auto& self = Current();
    // Hooks may despawn (or spawn) others meanwhile: each object of the list goes back only if it is still
    // out.
    std::vector<Ref<GameObject>> out;
    for (auto& l : self.spawned)
        out.push_back(l.object);
    for (auto& ref : out)
        if (GameObject* go = ref.Get(); go && IsSpawned(*go)) Despawn(*go);
}

void ObjectPool::Preload(const Prefab& prefab, int count) {
    if (!prefab) return;
    auto& self = Current();
    self.Prune();
    size_t index = self.EntryOf(prefab);
    // Idle and spawned instances both count: with 2 idle, 1 out and a count of 5, two more are
    // built. A count already met builds nothing.
    int have = static_cast<int>(self.entries[index].idle.size());
    for (auto& l : self.spawned)
        if (l.entry == index) ++have;
    for (; have < count; ++have) {
        // Preloading runs no IPoolable hooks; OnSpawn comes when the instance is first handed out.
        GameObject* go = self.Build(index, &Root());
        go->SetActive(false);
        self.entries[index].idle.emplace_back(*go);
    }
}

bool ObjectPool::IsSpawned(const GameObject& object) {
    auto& self = Current();
    return std::any_of(self.spawned.begin(), self.spawned.end(),
                       [&](const Live& l) { return l.object.Get() == &object; });
}

int ObjectPool::SpawnedCount() {
    auto& self = Current();
    self.Prune();
    return static_cast<int>(self.spawned.size());
}

int ObjectPool::IdleCount(const Prefab& prefab) {
    auto& self = Current();
    self.Prune();
    // Searched here and not through EntryOf, which would add an entry for a prefab that is merely
    // being asked about.
    for (auto& e : self.entries)
        if (e.prefab == prefab) return static_cast<int>(e.idle.size());
    return 0;
}

} // namespace engine
