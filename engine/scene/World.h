#pragma once

#include <exception>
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

// The engine's object model, reached through the static facades (GameObject, SceneManager, Destroy). Its
// three parts each live in a file of their own:
//  World.cpp           the life cycle: making objects and components, their callbacks, the update lists,
//                      and the one release path every end of an object runs through;
//  WorldHierarchy.cpp  parents, children, sibling order and walking the tree;
//  WorldScenes.cpp     the build list, loading and unloading scenes, the active scene.
class World {
public:
    World();
    ~World();

    static World& Current();

    // --- life cycle (World.cpp)
    GameObject& CreateObject(std::string name, Transform* parent, Scene* scene);
    void Attach(GameObject& owner, std::unique_ptr<Component> component, std::type_index type);
    void SetActive(GameObject& object, bool value);
    void SetEnabled(Behaviour& behaviour, bool value);
    // After the object's transform was replaced: the update lists keep each behaviour's transform.
    void UpdateTransformEntries(GameObject& object);

    void Destroy(Object& object, double seconds);
    void DestroyImmediate(Object& object);
    // Ends every object still alive, the way Destroy does (the engine shutting down).
    void ReleaseAll();

    // While a batch is open, new components wait; closing the outermost batch wakes them in execution
    // order (Awake then OnEnable for each).
    void BeginAwakeBatch();
    void EndAwakeBatch();

    // Frame phases. Between BeginFrame and EndFrame a synchronous scene load waits for EndFrame, which
    // runs after deferred destruction.
    void BeginFrame();
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    void RunDestruction();
    void EndFrame();

    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

    // --- hierarchy (WorldHierarchy.cpp)
    void Reparent(GameObject& object, GameObject* newParent);
    void MoveToScene(GameObject& object, Scene& scene);
    // A negative or too large index makes it the last sibling.
    void SetSiblingIndex(GameObject& object, int index);
    // Every object in scene load order (the persistent scene last), depth-first in hierarchy order.
    // Stops early when fn returns false.
    void ForEachObject(const std::function<bool(GameObject&)>& fn, bool includeInactive) const;

    // --- scenes (WorldScenes.cpp)
    void RegisterScene(const std::string& path, SceneManager::Builder builder);
    int FindBuildIndex(const std::string& nameOrPath) const;
    std::string BuildPath(int index) const;
    int BuildCount() const { return static_cast<int>(buildList.size()); }
    // Inside a frame the load waits for the frame's end and null is returned.
    Scene* LoadScene(const std::string& nameOrPath, LoadSceneMode mode);
    AsyncOperationPtr LoadSceneAsync(const std::string& nameOrPath, LoadSceneMode mode);
    AsyncOperationPtr UnloadSceneAsync(Scene* scene);
    void AdvanceSceneOperations();
    std::vector<Scene*> LoadedScenes() const;
    Scene* ActiveScene() const { return activeScene; }
    bool SetActiveScene(Scene& scene);
    Scene& PersistentScene() { return *persistent; }
    int asyncLoadFrames = 3;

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
        WeakLife life;
        long frame;
    };
    struct QueuedLoad {
        int buildIndex;
        LoadSceneMode mode;
    };
    struct TimedDestroy {
        WeakLife life;
        Object* object;
        double time;
    };

    using BehaviourLives = std::vector<std::pair<WeakLife, Behaviour*>>;
    // Callbacks that keep making objects under something being released cannot hold it forever.
    static constexpr int kMaxReleaseRounds = 16;

    // Of a list of owned objects (roots, children, components).
    template <class List, class T = typename List::value_type::element_type>
    static std::vector<std::pair<WeakLife, T*>> Snapshot(const List& items) {
        std::vector<std::pair<WeakLife, T*>> out;
        out.reserve(items.size());
        for (auto& item : items)
            out.emplace_back(item->Lifetime(), item.get());
        return out;
    }
    static std::string ExceptionText(const std::exception_ptr& error);
    // Calls `call` on each behaviour of the lists that is ready for it.
    template <class Lists, class Call>
    static void RunList(Lists& lists, Call call, const char* what);

    // life cycle
    void UpdateBehaviourState(Behaviour& b);
    void UpdateHierarchyActive(GameObject& object, bool parentActive);
    void Register(Behaviour& b);
    void Unregister(Behaviour& b);
    static void StopRoutines(Behaviour& b);
    // The release path. Every end of an object (Destroy's last phase, DestroyImmediate, a scene's unload,
    // the engine's shutdown, a parent's end) runs the same steps in the same order, for the object and
    // everything under it: disable (routines stop, OnDisable), destroy callbacks (OnDestroy), stop the
    // routines begun since, leave the update lists, mark dead, free. Objects made under it by those
    // callbacks go the same way.
    void Release(GameObject& object);
    void Release(Component& component);
    // The steps after the callbacks, for what is left when callbacks would never stop making objects.
    void ReleaseQuietly(GameObject& object);
    // The disable and destroy callbacks of those not yet told; true when any ran.
    bool RunEndCallbacks(const BehaviourLives& behaviours);
    void CallSafely(Behaviour& b, void (Behaviour::*fn)(), const char* what);
    void ForEachBehaviour(const std::function<void(Behaviour&)>& fn);
    static bool QueuedForDestruction(const GameObject& object);
    static bool QueuedForDestruction(const Component& component);

    // hierarchy
    void MarkPending(GameObject& object);
    // Clears the marks a subtree got from a doomed parent it has left; its own Destroy marks stay.
    void ClearInheritedMark(GameObject& object);
    std::unique_ptr<GameObject> Detach(GameObject& object);
    void Adopt(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene, int index = -1);

    // scenes
    Scene* LoadNow(int buildIndex, LoadSceneMode mode);
    void BuildScene(Scene& scene);
    // `replacement` becomes the active scene when this one was active (else the first loaded scene).
    void UnloadNow(Scene& scene, Scene* replacement = nullptr);

    std::vector<BuildEntry> buildList;
    std::vector<std::unique_ptr<Scene>> scenes; // open (or being loaded), in load order
    std::unique_ptr<Scene> persistent;
    Scene* activeScene = nullptr;
    Scene* creationScene = nullptr; // where parentless objects go while a scene builds and wakes
    bool inFrame = false;
    std::vector<QueuedLoad> queuedLoads; // synchronous loads asked for inside a frame

    // What the frame loop reads of one behaviour: the behaviour and its transform side by side, so the
    // transform is fetched ahead without a load of the behaviour first. Null once released.
    struct UpdateEntry {
        Behaviour* behaviour;
        Transform* transform;
    };
    // Per phase, at the position of its bit in Behaviour::UpdateKind (Update, LateUpdate, FixedUpdate):
    // behaviours by execution order, in creation order.
    std::map<int, std::vector<UpdateEntry>> updateLists[3];
    bool updateHoles = false;
    std::vector<std::pair<WeakLife, Behaviour*>> startQueue;
    int awakeBatchDepth = 0;
    std::vector<std::pair<WeakLife, Component*>> awakeBatch;
    std::vector<std::pair<WeakLife, Object*>> pendingDestroy;
    std::vector<TimedDestroy> timedDestroy;
    std::vector<PendingLoad> pendingLoads;
    std::vector<PendingUnload> pendingUnloads;
    std::vector<std::unique_ptr<Scene>> deadScenes;
};

} // namespace engine
