/*
 * Holds what a scene load asked for until the loaded scene's context collects it. Both load calls
 * file a Request under the scene's build index before starting the load, and TakeRequest moves it
 * out by the same index. The list belongs to the engine rather than to a SceneLoader, so it does
 * not depend on the loader that filed the request.
 */
#include "engine/di/SceneLoader.h"

#include <utility>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// The requests of loads in flight, per engine.
class SceneLoadRequests : public EngineSubsystem {
public:
    SceneLoadRequests() {
        loaded = SceneManager::SceneLoaded().Subscribe(
            [this](Scene& scene, LoadSceneMode) { Drop(scene.BuildIndex()); });
    }

    void Add(int buildIndex, SceneLoader::Request request) {
        Drop(buildIndex); // the latest load of a scene decides
        pending.emplace_back(buildIndex, std::move(request));
    }

    SceneLoader::Request Take(int buildIndex) {
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (it->first != buildIndex) continue;
            // Moved out before the erase, which destroys the entry and invalidates the iterator.
            SceneLoader::Request out = std::move(it->second);
            pending.erase(it);
            return out;
        }
        return {};
    }

    void Drop(int buildIndex) {
        std::erase_if(pending, [&](const auto& entry) { return entry.first == buildIndex; });
    }

private:
    std::vector<std::pair<int, SceneLoader::Request>> pending;
    // Declared after pending and so destroyed before it: the callback behind it uses that list.
    Subscription loaded;
};

} // namespace

SceneLoader::SceneLoader(DiContainer& owner) : container(owner) {}

void SceneLoader::Remember(const std::string& nameOrPath, ExtraBindings extraBindings,
                           SceneContainerRelation relation) {
    int index = World::Current().FindBuildIndex(nameOrPath);
    // Nothing is filed for an unknown scene; the caller still goes on to SceneManager, which
    // reports the error.
    if (index < 0) return;
    Request request;
    request.extraBindings = std::move(extraBindings);
    // lock() gives null instead of throwing when no shared_ptr owns the container. Otherwise the
    // request keeps the parent alive until it is taken or dropped, even if the loading scene goes
    // away first.
    if (relation == SceneContainerRelation::Child) request.parent = container.weak_from_this().lock();
    Engine::Current().Get<SceneLoadRequests>().Add(index, std::move(request));
}

Scene* SceneLoader::LoadScene(const std::string& nameOrPath, LoadSceneMode mode, ExtraBindings extraBindings,
                              SceneContainerRelation relation) {
    // Filed before the load starts, because the new scene's context may ask for it while the load
    // call is still running.
    Remember(nameOrPath, std::move(extraBindings), relation);
    return SceneManager::LoadScene(nameOrPath, mode);
}

AsyncOperationPtr SceneLoader::LoadSceneAsync(const std::string& nameOrPath, LoadSceneMode mode,
                                              ExtraBindings extraBindings, SceneContainerRelation relation) {
    Remember(nameOrPath, std::move(extraBindings), relation);
    return SceneManager::LoadSceneAsync(nameOrPath, mode);
}

SceneLoader::Request SceneLoader::TakeRequest(const Scene* scene) {
    auto* requests = Engine::Find<SceneLoadRequests>();
    // An empty Request means the same as a load that asked for nothing, so callers need no
    // separate check.
    if (!scene || !requests) return {};
    return requests->Take(scene->BuildIndex());
}

} // namespace engine
