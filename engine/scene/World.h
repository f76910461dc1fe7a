#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;
class Scene;
class Transform;

// The engine's object model: scenes, the life cycle of objects and components, the update lists and
// deferred destruction. Reached through the static facades (GameObject, SceneManager, Destroy).
class World {
public:
    World();
    ~World();

    static World& Current();

    // --- objects
    GameObject& CreateObject(std::string name, Transform* parent, Scene* scene);
    void Attach(GameObject& owner, std::unique_ptr<Component> component, std::type_index type);
    void SetActive(GameObject& object, bool value);
    void SetEnabled(Behaviour& behaviour, bool value);
    void Reparent(GameObject& object, GameObject* newParent);
    void MoveToScene(GameObject& object, Scene& scene);
    // A negative or too large index makes it the last sibling.
    void SetSiblingIndex(GameObject& object, int index);

    void Destroy(Object& object, double seconds);
    void DestroyImmediate(Object& object);

    // While a batch is open, new components wait; closing the outermost batch wakes them in execution
    // order (Awake then OnEnable for each).
    void BeginAwakeBatch();
    void EndAwakeBatch();

    // --- frame phases
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    void RunDestruction();
    void AdvanceSceneOperations();

    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

    // --- scenes
    void RegisterScene(const std::string& path, SceneManager::Builder builder);
    int FindBuildIndex(const std::string& nameOrPath) const;
    std::string BuildPath(int index) const;
    int BuildCount() const { return static_cast<int>(buildList.size()); }
    Scene* LoadScene(const std::string& nameOrPath, LoadSceneMode mode);
    AsyncOperationPtr LoadSceneAsync(const std::string& nameOrPath, LoadSceneMode mode);
    AsyncOperationPtr UnloadSceneAsync(Scene* scene);
    std::vector<Scene*> LoadedScenes() const;
    Scene* ActiveScene() const { return activeScene; }
    bool SetActiveScene(Scene& scene);
    Scene& PersistentScene() { return *persistent; }
    int asyncLoadFrames = 3;

    // Every object in scene load order (the persistent scene last), depth-first in hierarchy order.
    // Stops early when fn returns false.
    void ForEachObject(const std::function<bool(GameObject&)>& fn, bool includeInactive) const;

    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;
    Event<Scene*, Scene*> activeSceneChanged;

private:
    struct BuildEntry {
        std::string path;
        SceneManager::Builder builder;
    };
    struct PendingLoad {
        AsyncOperationPtr op;
        int buildIndex;
        LoadSceneMode mode;
        int framesLeft;
        int framesTotal;
        long frame;
    };
    struct PendingUnload {
        AsyncOperationPtr op;
        Scene* scene;
        std::weak_ptr<LifeToken> life;
        long frame;
    };
    struct TimedDestroy {
        std::weak_ptr<LifeToken> life;
        Object* object;
        double time;
    };

    void UpdateBehaviourState(Behaviour& b);
    void UpdateHierarchyActive(GameObject& object, bool parentActive);
    void Wake(Component& c);
    void Register(Behaviour& b);
    void Unregister(Behaviour& b);
    void MarkPending(GameObject& object);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    std::unique_ptr<GameObject> Detach(GameObject& object);
    void Adopt(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene, int index = -1);
    Scene* BuildScene(int buildIndex);
    void UnloadNow(Scene& scene);
    void UnloadAllForSingle();
    void CallSafely(Behaviour& b, void (Behaviour::*fn)(), const char* what);
    void ForEachBehaviour(const std::function<void(Behaviour&)>& fn);

    std::vector<BuildEntry> buildList;
    std::vector<std::unique_ptr<Scene>> scenes; // loaded, in load order
    std::unique_ptr<Scene> persistent;
    Scene* activeScene = nullptr;
    Scene* creationScene = nullptr; // where parentless objects go while a scene builds

    // Per phase, at the position of its bit in Behaviour::UpdateKind (Update, LateUpdate, FixedUpdate):
    // behaviours by execution order, in creation order.
    std::map<int, std::vector<Behaviour*>> updateLists[3];
    bool updateHoles = false;
    std::vector<std::pair<std::weak_ptr<LifeToken>, Behaviour*>> startQueue;
    int awakeBatchDepth = 0;
    std::vector<std::pair<std::weak_ptr<LifeToken>, Component*>> awakeBatch;
    std::vector<std::pair<std::weak_ptr<LifeToken>, Object*>> pendingDestroy;
    std::vector<TimedDestroy> timedDestroy;
    std::vector<PendingLoad> pendingLoads;
    std::vector<PendingUnload> pendingUnloads;
    std::vector<std::unique_ptr<Scene>> deadScenes;
};

} // namespace engine
