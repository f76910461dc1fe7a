#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Routine.h"
#include "template/foundation/BaseService.h"
#include "template/foundation/SceneReference.h"

namespace templ {

// Loads and unloads the game's scenes, always additively, and keeps the scenes it loaded in order:
// loading at an order index first unloads every tracked scene at that index and above, highest first, so
// a game-scene reload at order 0 also removes the level scene at order 1. Loads may run behind the
// loading panel and each is handed to the boot progress bar. Its routines run on its own component, so it
// lives in a scene that its loads never unload.
class SceneService : public BaseService<SceneService> {
public:
    static constexpr bool kOnePerObject = true;

    engine::Event<engine::Scene&> OnSceneLoaded;
    engine::Event<engine::Scene&> OnSceneUnLoaded;
    // Raised before the general events, for the game scene only.
    engine::Event<engine::Scene&> OnGameSceneLoaded;
    engine::Event<engine::Scene&> OnGameSceneUnLoaded;

    bool ShouldLoadMetaScene() const { return shouldLoadMetaScene; }
    void SetShouldLoadMetaScene(bool value) { shouldLoadMetaScene = value; }

    std::vector<SceneReference> PermanentScenes();
    SceneReference MainScene();
    SceneReference InitialScene();
    SceneReference GameScene();
    SceneReference MetaScene();

    // Scenes loaded through the order rule, by order index.
    const std::vector<std::string>& ActiveScenes() const { return activeScenes; }

    void LoadScene(const std::string& sceneName, int sceneOrderIndex = 0, bool showLoading = true);
    // Reloads the game scene, after the "gamescenereloaded_interstitial" when asked and enabled. A call
    // while a reload is on its way is refused.
    void LoadGameScene(bool showAds = true);
    // The menus' way on to the next (or the same) level: LoadGameScene(true) on the registered scene
    // service; nothing without one.
    static void ReloadGameScene();
    void CleanAndReload();
    void LoadMetaScene(bool withGameScene = true);
    bool IsSceneLoading(const std::string& sceneNameOrPath) const;
    bool IsSceneOpen(const std::string& sceneNameOrPath) const;
    bool IsSceneValid(const std::string& sceneNameOrPath) const;
    bool IsGameSceneReloading() const { return gameSceneReloading; }

    void Initialize() override;
    void DeInitialize() override;

private:
    // A field of the template settings, or its empty value without them.
    template <class Read>
    auto FromSettings(Read read) -> decltype(read(std::declval<ZuvoSettings&>()));
    engine::Routine CRLoadSceneAsync(std::string sceneName, int sceneOrderIndex);
    engine::Routine CRLoadSceneAsyncWithLoading(std::string sceneName, int sceneOrderIndex);
    engine::Routine CRReloadGameScene(std::string gameScene);
    void LoadPermanentScenes();
    void LoadInitialScene();
    void OnAnySceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void OnAnySceneUnLoaded(engine::Scene& scene);
    bool IsGameScene(const engine::Scene& scene);

    bool shouldLoadMetaScene = false;
    bool gameSceneReloading = false;
    std::vector<engine::AsyncOperationPtr> loadingOperations;
    std::vector<std::string> loadingScenes;
    std::vector<std::string> activeScenes;
    engine::Subscription sceneLoadedSubscription;
    engine::Subscription sceneUnloadedSubscription;
};

} // namespace templ
