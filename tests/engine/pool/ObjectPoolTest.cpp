/*
 * Checks how the object pool spawns, takes back and reuses prefab instances. Spawn reuses an idle
 * instance of the same prefab or builds one, places and activates it, then calls OnSpawn; Despawn
 * calls OnDespawn, deactivates the instance and parks it under the pool's root. The Piece
 * component writes its hooks to a shared list, so tests can compare their exact order. Other tests
 * cover scene loads, instances destroyed outside the pool, misuse and hooks that change the pool
 * while it works.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/pool/ObjectPool.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

// Shared by every Piece and kept between tests, so SetUp must clear it.
std::vector<std::string> calls;

class Piece : public Behaviour, public IPoolable {
public:
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnSpawn() override {
        ++spawns;
        // Noting the active state shows on which side of activation the hook ran.
        calls.push_back(label + ".OnSpawn " + (GetGameObject().ActiveInHierarchy() ? "active" : "inactive"));
    }
    void OnDespawn() override {
        ++despawns;
        calls.push_back(label + ".OnDespawn " +
                        (GetGameObject().ActiveInHierarchy() ? "active" : "inactive"));
    }
    std::string label = "root";
    int spawns = 0;
    int despawns = 0;
};

class Pool : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        // The root gets a position and scale unlike the defaults, so a reset to the prefab's pose
        // can be told apart from a reset to zero. The inactive child shows that pool hooks reach
        // components which get no OnEnable.
        piece = Prefab::Make<Piece>("Piece", [](GameObject& go) -> Piece& {
            go.GetTransform().SetLocalPosition({1.0f, 2.0f, 0.0f});
            go.GetTransform().SetLocalScale(glm::vec3(2.0f));
            GameObject& hidden = GameObject::Create("hidden", &go.GetTransform());
            hidden.AddComponent<Piece>().label = "child";
            hidden.SetActive(false);
            return go.AddComponent<Piece>();
        });
        other =
            Prefab::Make<Piece>("Other", [](GameObject& go) -> Piece& { return go.AddComponent<Piece>(); });
    }

    // Declared before the prefabs, so it is destroyed after them.
    Engine engine;
    Prefab piece;
    Prefab other;
};

} // namespace

TEST_F(Pool, DespawnThenSpawnReusesTheSameInstanceAndResetsIt) {
    GameObject& parentA = GameObject::Create("A");
    parentA.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    GameObject& parentB = GameObject::Create("B");

    GameObject* first = ObjectPool::Spawn(piece, &parentA.GetTransform());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTransform().Parent(), &parentA.GetTransform());
    EXPECT_EQ(first->GetTransform().LocalPosition(), glm::vec3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(calls,
              (std::vector<std::string>{"root.OnEnable", "root.OnSpawn active", "child.OnSpawn inactive"}));

    // Spoils position and scale so that the second spawn has something to restore.
    first->GetTransform().SetLocalPosition({50.0f, 50.0f, 50.0f});
    first->GetTransform().SetLocalScale(glm::vec3(0.0f));
    calls.clear();
    ObjectPool::Despawn(*first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_FALSE(ObjectPool::IsSpawned(*first));
    EXPECT_EQ(first->GetTransform().Parent(), &ObjectPool::Root());
    // OnDespawn runs while the root is still active, and OnDisable follows. The child was inactive
    // all along, so it has no OnDisable.
    EXPECT_EQ(calls, (std::vector<std::string>{"root.OnDespawn active", "child.OnDespawn inactive",
                                               "root.OnDisable"}));

    calls.clear();
    Piece* root = ObjectPool::Spawn<Piece>(piece, &parentB.GetTransform());
    ASSERT_NE(root, nullptr);
    GameObject* second = &root->GetGameObject();
    EXPECT_EQ(second, first);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform().Parent(), &parentB.GetTransform());
    EXPECT_EQ(first->GetTransform().LocalPosition(), glm::vec3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(first->GetTransform().LocalScale(), glm::vec3(2.0f));
    EXPECT_EQ(calls,
              (std::vector<std::string>{"root.OnEnable", "root.OnSpawn active", "child.OnSpawn inactive"}));
    // The counts carry on over reuse: the pool restores the root's transform, not the fields of
    // its components. Components must reset their own state in OnSpawn or OnDespawn.
    EXPECT_EQ(first->GetComponent<Piece>()->spawns, 2);
    EXPECT_EQ(first->GetComponent<Piece>()->despawns, 1);
}

TEST_F(Pool, PlacementModes) {
    GameObject& parent = GameObject::Create("parent");
    parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});

    GameObject* local = ObjectPool::Spawn(piece, &parent.GetTransform());
    // The prefab's position is taken as local to the parent: x is 10 + 1 = 11.
    EXPECT_EQ(local->GetTransform().Position(), glm::vec3(11.0f, 2.0f, 0.0f));
    // With the last argument true, the prefab's position is taken as a world position and the
    // parent's offset does not add to it.
    GameObject* world = ObjectPool::Spawn(piece, &parent.GetTransform(), true);
    EXPECT_EQ(world->GetTransform().Position(), glm::vec3(1.0f, 2.0f, 0.0f));
    glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // An explicit pose replaces the prefab's own position, and without a parent the instance
    // stands at the root of the active scene.
    GameObject* posed = ObjectPool::Spawn(piece, glm::vec3(5.0f, 0.0f, 5.0f), turn);
    EXPECT_EQ(posed->GetTransform().Parent(), nullptr);
    EXPECT_EQ(posed->GetScene(), SceneManager::GetActiveScene());
    EXPECT_EQ(posed->GetTransform().Position(), glm::vec3(5.0f, 0.0f, 5.0f));

    // A reused instance without a parent goes back to the active scene's root.
    ObjectPool::Despawn(*posed);
    // The other two are still out, so the instance just returned is the one idle candidate.
    GameObject* again = ObjectPool::Spawn(piece);
    EXPECT_EQ(again, posed);
    EXPECT_EQ(again->GetTransform().Parent(), nullptr);
    EXPECT_EQ(again->GetScene(), SceneManager::GetActiveScene());
}

TEST_F(Pool, DespawnAllReturnsEverythingAndLaterSpawnsReuseIt) {
    std::vector<GameObject*> made;
    for (int i = 0; i < 3; ++i)
        made.push_back(ObjectPool::Spawn(piece));
    made.push_back(ObjectPool::Spawn(other));
    EXPECT_EQ(ObjectPool::SpawnedCount(), 4);

    ObjectPool::DespawnAll();
    EXPECT_EQ(ObjectPool::SpawnedCount(), 0);
    EXPECT_EQ(ObjectPool::IdleCount(piece), 3);
    EXPECT_EQ(ObjectPool::IdleCount(other), 1);
    for (GameObject* go : made)
        EXPECT_FALSE(go->ActiveSelf());

    // Instances go to their own prefab only.
    GameObject* o = ObjectPool::Spawn(other);
    EXPECT_EQ(o, made[3]);
    for (int i = 0; i < 3; ++i) {
        GameObject* p = ObjectPool::Spawn(piece);
        // Accepts any of the three returned instances, so the order of reuse is left open.
        EXPECT_NE(std::find(made.begin(), made.begin() + 3, p), made.begin() + 3);
    }
    EXPECT_EQ(ObjectPool::IdleCount(piece), 0);
    ObjectPool::Spawn(piece); // the pool is empty: a new one
    // One from the other prefab, three reused and one new make 5.
    EXPECT_EQ(ObjectPool::SpawnedCount(), 5);
}

TEST_F(Pool, IdleInstancesSurviveASceneLoad) {
    SceneManager::Register("Assets/Scenes/Level.scene", [](Scene&) {});
    SceneManager::LoadScene("Level");
    GameObject* go = ObjectPool::Spawn(piece);
    // A Ref turns false when its object is destroyed, which a raw pointer cannot show.
    Ref<GameObject> kept(go);
    ObjectPool::Despawn(*go);
    SceneManager::LoadScene("Level");
    // Destruction may wait for a frame, so one is run before checking that the instance survived.
    engine.RunFrame();
    ASSERT_TRUE(kept);
    EXPECT_EQ(ObjectPool::Spawn(piece), go);
}

TEST_F(Pool, InstancesDestroyedElsewhereDropOut) {
    GameObject* go = ObjectPool::Spawn(piece);
    engine.RunFrame();
    ObjectPool::Despawn(*go);
    // An idle instance is destroyed here and a spawned one further down. Both must leave the
    // pool's counts, or a later spawn or DespawnAll would touch a dead object.
    DestroyImmediate(*go);
    EXPECT_EQ(ObjectPool::IdleCount(piece), 0);
    GameObject* fresh = ObjectPool::Spawn(piece);
    ASSERT_NE(fresh, nullptr);
    Destroy(*fresh);
    engine.RunFrame();
    EXPECT_EQ(ObjectPool::SpawnedCount(), 0);
    ObjectPool::DespawnAll(); // nothing left to call into
}

TEST_F(Pool, MisuseIsLoggedNotFatal) {
    LogCapture log;
    EXPECT_EQ(ObjectPool::Spawn(Prefab()), nullptr);
    EXPECT_TRUE(log.Contains("ObjectPool: cannot spawn an empty prefab"));

    GameObject* go = ObjectPool::Spawn(piece);
    ObjectPool::Despawn(*go);
    // The second call is logged and otherwise ignored, so OnDespawn has run just once.
    ObjectPool::Despawn(*go);
    EXPECT_EQ(log.Count("is already despawned"), 1);
    EXPECT_EQ(go->GetComponent<Piece>()->despawns, 1);

    Ref<GameObject> stranger(GameObject::Create("stranger"));
    // An object the pool did not spawn is logged and destroyed, not kept for reuse; it is gone
    // after the next frame.
    ObjectPool::Despawn(*stranger);
    EXPECT_EQ(log.Count("was not spawned by the pool"), 1);
    engine.RunFrame();
    EXPECT_FALSE(stranger);
}

TEST_F(Pool, PreloadBuildsIdleInstances) {
    ObjectPool::Preload(piece, 2);
    EXPECT_EQ(ObjectPool::IdleCount(piece), 2);
    ObjectPool::Spawn(piece);
    // The target of 2 counts spawned and idle instances together, so nothing is built and one
    // stays idle.
    ObjectPool::Preload(piece, 2); // one out, one idle: enough
    EXPECT_EQ(ObjectPool::IdleCount(piece), 1);
}

TEST_F(Pool, DespawnAllCopesWithHooksThatDespawnOthers) {
    struct Owner : Behaviour, IPoolable {
        Ref<GameObject> companion;
        void OnSpawn() override {}
        void OnDespawn() override {
            // Returns another instance while DespawnAll is still going through them. The IsSpawned
            // test avoids an "already despawned" message when the companion was returned first.
            if (companion && ObjectPool::IsSpawned(*companion)) ObjectPool::Despawn(*companion);
        }
    };
    Prefab owner =
        Prefab::Make<Owner>("Owner", [](GameObject& go) -> Owner& { return go.AddComponent<Owner>(); });
    LogCapture log;
    Owner* first = ObjectPool::Spawn<Owner>(owner);
    GameObject* companion = ObjectPool::Spawn(piece);
    first->companion = companion;
    ObjectPool::DespawnAll();
    EXPECT_EQ(ObjectPool::SpawnedCount(), 0);
    // The companion is idle once, not twice, although both its owner and DespawnAll had reason to
    // return it.
    EXPECT_EQ(ObjectPool::IdleCount(piece), 1);
    EXPECT_EQ(log.Count("ObjectPool"), 0);
    engine.RunFrame();
    EXPECT_EQ(ObjectPool::Spawn(piece), companion);
}

namespace {

// Ends its own object at once when enabled for the second time (a reused instance that refuses to come back).
class EndsOnReuse : public Behaviour, public IPoolable {
public:
    void OnEnable() override {
        // The first spawn brings the count to 1 and reuse brings it to 2, so the object ends in
        // the middle of its second activation.
        if (++enables == 2) DestroyImmediate(GetGameObject());
    }
    void OnSpawn() override { ++spawns; }
    void OnDespawn() override {}
    int enables = 0;
    // Static so that it can be read after the instance is gone; the test resets it because it
    // outlives each one.
    static inline int spawns = 0;
};

} // namespace

// Activating a reused instance may end it; the spawn then hands back null and keeps nothing of it.
TEST_F(Pool, AnInstanceEndedAsItActivatesIsNotHandedOut) {
    EndsOnReuse::spawns = 0;
    Prefab refusing = Prefab::Make<EndsOnReuse>(
        "Refusing", [](GameObject& go) -> EndsOnReuse& { return go.AddComponent<EndsOnReuse>(); });
    GameObject* first = ObjectPool::Spawn(refusing);
    ASSERT_NE(first, nullptr);
    engine.RunFrame();
    ObjectPool::Despawn(*first);
    // Destruction inside OnEnable is noticed before OnSpawn, so the spawn count below stays at 1
    // and the caller gets null, not a dead object.
    EXPECT_EQ(ObjectPool::Spawn(refusing), nullptr);
    EXPECT_EQ(EndsOnReuse::spawns, 1);
    EXPECT_EQ(ObjectPool::SpawnedCount(), 0);
    EXPECT_EQ(ObjectPool::IdleCount(refusing), 0);
    engine.RunFrame();
    // A leftover entry for the ended instance would be touched here.
    ObjectPool::DespawnAll();
}
