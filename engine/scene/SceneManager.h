#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Scenes are built by code: a builder registered under a path makes the scene's objects. The order of
// registration is the build index.
//
// Loading (sync or async) runs the builder inside an awake batch: every object of the scene is made
// first, then each behaviour wakes and enables in execution order. Then sceneLoaded is raised, then the
// operation reads done. An async load takes AsyncLoadFrames() frames (3 by default): the progress rises
// in the routine phase of each following frame and the builder runs in the last one. An async unload
// completes in the next frame's routine phase (at once for a scene that is not open): objects get
// OnDisable then OnDestroy, then sceneUnloaded is raised.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(const std::string& path, Builder builder);
    static bool IsRegistered(const std::string& nameOrPath);
    static int BuildSceneCount();
    static std::string PathOfBuildIndex(int index);

    // Unknown scenes log an error and return null (nothing changes). Asked for inside a frame, the load
    // waits for the end of that frame (after deferred destruction) and null is returned; before the first
    // frame, or between frames, it happens at once. Objects made by the scene's objects as they wake
    // belong to the new scene, and during a single load the active scene never reads null.
    static Scene* LoadScene(const std::string& nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperationPtr LoadSceneAsync(const std::string& nameOrPath,
                                            LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperationPtr UnloadSceneAsync(const std::string& nameOrPath);
    static AsyncOperationPtr UnloadSceneAsync(Scene& scene);
    static void SetAsyncLoadFrames(int frames);
    static int AsyncLoadFrames();

    // Loaded scenes in load order (the persistent scene is not among them).
    static std::vector<Scene*> LoadedScenes();
    static int SceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(const std::string& name);
    static Scene* GetSceneByPath(const std::string& path);
    static bool IsLoaded(const std::string& nameOrPath);
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene& scene);
    // Holds objects kept across loads; never unloaded.
    static Scene& PersistentScene();
    static void DontDestroyOnLoad(GameObject& object);
    static void MoveGameObjectToScene(GameObject& object, Scene& scene);

    static Event<Scene&, LoadSceneMode>& SceneLoaded();
    static Event<Scene&>& SceneUnloaded();
    static Event<Scene*, Scene*>& ActiveSceneChanged();
};

} // namespace engine
