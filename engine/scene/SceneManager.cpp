/*
 * A static front for the scene functions of the current World: it keeps no state of its own, so
 * settings, events and scenes are those of whichever World is current at the call. Loading,
 * unloading and moving are forwarded. The lookups by index, name and path are worked out here from
 * a list of loaded scenes fetched anew for each call.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

void SceneManager::Register(const std::string& path, Builder builder) {
    World::Current().RegisterScene(path, std::move(builder));
}
bool SceneManager::IsRegistered(const std::string& nameOrPath) {
    // A negative build index means that no registered scene matches.
    return World::Current().FindBuildIndex(nameOrPath) >= 0;
}
int SceneManager::BuildSceneCount() {
    return World::Current().BuildCount();
}
std::string SceneManager::PathOfBuildIndex(int index) {
    return World::Current().BuildPath(index);
}

Scene* SceneManager::LoadScene(const std::string& nameOrPath, LoadSceneMode mode) {
    return World::Current().LoadScene(nameOrPath, mode);
}
AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& nameOrPath, LoadSceneMode mode) {
    return World::Current().LoadSceneAsync(nameOrPath, mode);
}
AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& nameOrPath) {
    // A loaded scene's name is tried before its path, and null is passed on when neither matches.
    return World::Current().UnloadSceneAsync(GetSceneByName(nameOrPath) ? GetSceneByName(nameOrPath)
                                                                        : GetSceneByPath(nameOrPath));
}
AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene& scene) {
    return World::Current().UnloadSceneAsync(&scene);
}
void SceneManager::SetAsyncLoadFrames(int frames) {
    World::Current().asyncLoadFrames = frames;
}
int SceneManager::AsyncLoadFrames() {
    return World::Current().asyncLoadFrames;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    return World::Current().LoadedScenes();
}
int SceneManager::SceneCount() {
    return static_cast<int>(LoadedScenes().size());
}
Scene* SceneManager::GetSceneAt(int index) {
    auto scenes = LoadedScenes();
    // Checked while still signed, so that a negative index is not turned into a huge size_t. With
    // two scenes, 0 and 1 are valid, and -1 and 2 answer null.
    if (index < 0 || index >= static_cast<int>(scenes.size())) return nullptr;
    return scenes[static_cast<size_t>(index)];
}
Scene* SceneManager::GetSceneByName(const std::string& name) {
    // Names need not be unique: "a/Main.unity" and "b/Main.unity" are both "Main", and the first
    // in the list is returned. GetSceneByPath tells them apart.
    for (Scene* s : LoadedScenes())
        if (s->Name() == name) return s;
    return nullptr;
}
Scene* SceneManager::GetSceneByPath(const std::string& path) {
    for (Scene* s : LoadedScenes())
        if (s->Path() == path) return s;
    return nullptr;
}
bool SceneManager::IsLoaded(const std::string& nameOrPath) {
    // The text may be a name or a full path. A scene that is registered but not loaded answers
    // false.
    return GetSceneByName(nameOrPath) != nullptr || GetSceneByPath(nameOrPath) != nullptr;
}
Scene* SceneManager::GetActiveScene() {
    return World::Current().ActiveScene();
}
bool SceneManager::SetActiveScene(Scene& scene) {
    return World::Current().SetActiveScene(scene);
}
Scene& SceneManager::PersistentScene() {
    return World::Current().PersistentScene();
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    // Climbs to the topmost parent, so calling this on a child moves the whole tree it belongs to,
    // siblings included.
    GameObject* root = &object;
    while (root->Parent())
        root = root->Parent();
    World::Current().MoveToScene(*root, World::Current().PersistentScene());
}

void SceneManager::MoveGameObjectToScene(GameObject& object, Scene& scene) {
    // The object is passed on as it is, without the climb to the root that DontDestroyOnLoad
    // makes.
    World::Current().MoveToScene(object, scene);
}

Event<Scene&, LoadSceneMode>& SceneManager::SceneLoaded() {
    // The answer is a reference to the World's own event, so a subscription is made on the World
    // that is current now.
    return World::Current().sceneLoaded;
}
Event<Scene&>& SceneManager::SceneUnloaded() {
    return World::Current().sceneUnloaded;
}
Event<Scene*, Scene*>& SceneManager::ActiveSceneChanged() {
    return World::Current().activeSceneChanged;
}

} // namespace engine
