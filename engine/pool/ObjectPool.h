#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Object.h"
#include "engine/pool/IPoolable.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace engine {

// Reuses instances of prefabs instead of building and destroying them; one pool per engine.
//
// Spawn hands out an idle instance of the prefab when there is one, else builds a new one. Either way the
// object is put under `parent` (or, without one, at the root of the active scene), gets the prefab's own
// root placement (position, rotation and scale as built), is active, and every IPoolable component of its
// tree gets OnSpawn. With worldPositionStays the prefab's placement is taken as a world pose instead of a
// local one; the overload with a position and rotation sets those in world space.
//
// Despawn calls OnDespawn, deactivates the object and keeps it under the pool's root object ("ObjectPool",
// in the persistent scene), so idle instances survive scene loads and are reused. A reused instance keeps
// its components' state (Start does not run again): resetting is the IPoolable hooks' job. Instances
// destroyed by anyone else simply drop out of the pool.
//
// Despawning an object the pool did not hand out logs a warning and destroys it; despawning an idle one
// again logs a warning and does nothing. Spawning an empty prefab logs an error and gives null, and so does a
// spawn whose instance is ended as it wakes (by its OnEnable or OnSpawn).
class ObjectPool : public EngineSubsystem {
public:
    static GameObject* Spawn(const Prefab& prefab, Transform* parent = nullptr,
                             bool worldPositionStays = false);
    static GameObject* Spawn(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                             Transform* parent = nullptr);
    // The spawned object's T (first in its components), or null.
    template <class T>
    static T* Spawn(const Prefab& prefab, Transform* parent = nullptr, bool worldPositionStays = false) {
        GameObject* go = Spawn(prefab, parent, worldPositionStays);
        return go ? go->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* Spawn(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                    Transform* parent = nullptr) {
        GameObject* go = Spawn(prefab, position, rotation, parent);
        return go ? go->GetComponent<T>() : nullptr;
    }

    static void Despawn(GameObject& object);
    // The component's object.
    static void Despawn(Component& component);
    // Every object handed out and not yet back, in the order they were spawned.
    static void DespawnAll();
    // Builds idle instances until the prefab has at least `count` of them in all.
    static void Preload(const Prefab& prefab, int count);

    static bool IsSpawned(const GameObject& object);
    static int SpawnedCount();
    static int IdleCount(const Prefab& prefab);
    // The holder of idle instances, made on first use.
    static Transform& Root();

    static ObjectPool& Current();

private:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    struct Entry {
        Prefab prefab;
        Pose pose;
        bool poseKnown = false;
        std::vector<Ref<GameObject>> idle;
    };
    struct Live {
        Ref<GameObject> object;
        size_t entry;
    };

    size_t EntryOf(const Prefab& prefab);
    GameObject* TakeIdle(Entry& entry);
    GameObject* Build(size_t entry, Transform* parent);
    GameObject* Place(size_t entry, Transform* parent, bool worldPositionStays);
    static GameObject* SpawnPlaced(const Prefab& prefab, Transform* parent, bool worldPositionStays,
                                   const glm::vec3* position, const glm::quat* rotation);
    void PutAway(GameObject& object, size_t entry);
    void Prune();

    std::vector<Entry> entries;
    std::vector<Live> spawned;
    Ref<GameObject> root;
};

} // namespace engine
