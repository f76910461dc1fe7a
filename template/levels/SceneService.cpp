/*
 * Loads scenes additively and keeps them in a stack, activeScenes, where a scene's order is its
 * index. A load at order n first unloads tracked scenes from the top until at most n remain, then
 * adds the new one. loadingScenes blocks a second load of the same scene, and gameSceneReloading
 * does so for a whole reload, from the request through the ad to the end of the load. The loads
 * run in coroutines, so state can change across a co_await. The engine's scene notices are relayed
 * to the service's own events, the game scene's event first.
 */
#include "template/levels/SceneService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/pool/ObjectPool.h"
#include "engine/time/Time.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "template/levels/LevelFramework.h"
#include "template/presentation/panels/LoadingPanel.h"
#include "template/presentation/panels/PanelService.h"

namespace templ {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

void Erase(std::vector<std::string>& list, const std::string& name) {
    auto it = std::find(list.begin(), list.end(), name);
    if (it != list.end()) list.erase(it);
}

LoadingPanel* FindLoadingPanel() {
    PanelService* panels = Zuvo::GetService<PanelService>();
    return panels ? panels->Get<LoadingPanel>() : nullptr;
}

bool Matches(const engine::Scene& scene, const std::string& nameOrPath) {
    return scene.Path() == nameOrPath || engine::Scene::NameFromPath(scene.Path()) == nameOrPath;
}

} // namespace

// Without settings the result is a default value, so the getters below give an empty reference or
// an empty list instead of failing.
template <class Read>
auto SceneService::FromSettings(Read read) -> decltype(read(std::declval<ZuvoSettings&>())) {
    ZuvoSettings* settings = Settings();
    return settings ? read(*settings) : decltype(read(*settings)){};
}

std::vector<SceneReference> SceneService::PermanentScenes() {
    return FromSettings([](ZuvoSettings& s) { return s.PermanentScenes(); });
}
SceneReference SceneService::MainScene() {
    return FromSettings([](ZuvoSettings& s) { return s.MainScene(); });
}
SceneReference SceneService::InitialScene() {
    return FromSettings([](ZuvoSettings& s) { return s.InitialScene(); });
}
SceneReference SceneService::GameScene() {
    return FromSettings([](ZuvoSettings& s) { return s.GameScene(); });
}
SceneReference SceneService::MetaScene() {
    return FromSettings([](ZuvoSettings& s) { return s.MetaScene(); });
}

// This first check spares the loading panel for a duplicate request; the coroutine checks again,
// because another load can begin while it waits.
void SceneService::LoadScene(const std::string& sceneName, int sceneOrderIndex, bool showLoading) {
    if (IsSceneLoading(sceneName)) {
        engine::Log::Debug(sceneName + " is already loading!");
        return;
    }
    StartCoroutine(showLoading ? CRLoadSceneAsyncWithLoading(sceneName, sceneOrderIndex)
                               : CRLoadSceneAsync(sceneName, sceneOrderIndex));
}

void SceneService::ReloadGameScene() {
    if (SceneService* scenes = Zuvo::GetService<SceneService>()) scenes->LoadGameScene(true);
}

void SceneService::LoadGameScene(bool showAds) {
    if (gameSceneReloading) {
        engine::Log::Debug("Game scene is already reloading!");
        return;
    }
    gameSceneReloading = true;
    auto* settings = LevelFramework::Settings();
    // Missing settings count as yes for the ad. The reload then waits for the ad's callback, which
    // may come after the service is gone, hence the checked reference.
    if (showAds && (!settings || settings->HasAdOnGameSceneReload())) {
        engine::Ref<SceneService> self(this);
        LevelFramework::ShowInterstitial("gamescenereloaded_interstitial", [self] {
            if (self) self->CleanAndReload();
        });
    } else {
        CleanAndReload();
    }
}

void SceneService::CleanAndReload() {
    engine::ObjectPool::DespawnAll();
    const std::string gameScene = GameScene();
    if (IsSceneLoading(gameScene)) {
        engine::Log::Debug(gameScene + " is already loading!");
        // No coroutine will run to clear the flag on this path, and left set it would refuse later
        // reloads.
        gameSceneReloading = false;
        return;
    }
    gameSceneReloading = true;
    StartCoroutine(CRReloadGameScene(gameScene));
}

// The flag is cleared once the nested load has ended, also when that load gave up early on an
// invalid scene.
engine::Routine SceneService::CRReloadGameScene(std::string gameScene) {
    co_await CRLoadSceneAsyncWithLoading(gameScene, 0);
    gameSceneReloading = false;
}

// With the game scene, the tracked scenes are replaced from order 0 without an ad; alone, the meta
// scene is loaded at order 1 and a scene tracked at order 0 stays open.
void SceneService::LoadMetaScene(bool withGameScene) {
    if (withGameScene) {
        engine::ObjectPool::DespawnAll();
        shouldLoadMetaScene = true;
        LoadGameScene(false);
    } else {
        LoadScene(MetaScene(), 1, true);
    }
}

// Compares the text as given: a scene loading under its path is not found by its bare name.
bool SceneService::IsSceneLoading(const std::string& sceneNameOrPath) const {
    return Contains(loadingScenes, sceneNameOrPath);
}

bool SceneService::IsSceneOpen(const std::string& sceneNameOrPath) const {
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
        if (scene && scene->IsLoaded() && Matches(*scene, sceneNameOrPath)) return true;
    return false;
}

bool SceneService::IsSceneValid(const std::string& sceneNameOrPath) const {
    if (sceneNameOrPath.empty()) return false;
    for (int i = 0; i < engine::SceneManager::BuildSceneCount(); ++i) {
        const std::string path = engine::SceneManager::PathOfBuildIndex(i);
        if (path == sceneNameOrPath || engine::Scene::NameFromPath(path) == sceneNameOrPath) return true;
    }
    return false;
}

engine::Routine SceneService::CRLoadSceneAsync(std::string sceneName, int sceneOrderIndex) {
    if (!IsSceneValid(sceneName)) {
        engine::Log::Debug(sceneName + " is not a valid scene!");
        co_return;
    }
    // A tracked scene closed by someone else is forgotten, so it neither stalls the rule nor keeps a
    // later scene from taking its order.
    std::erase_if(activeScenes, [this](const std::string& name) { return !IsSceneOpen(name); });
    // A negative order counts as 0. With game and level tracked, order 1 unloads level, keeps game
    // and puts the new scene at index 1; order 0 unloads level, then game. With nothing tracked,
    // order 1 unloads nothing and the scene lands at index 0.
    const auto order = static_cast<std::size_t>(std::max(sceneOrderIndex, 0));
    while (order < activeScenes.size()) {
        const std::string name = activeScenes.back();
        activeScenes.pop_back();
        co_await engine::SceneManager::UnloadSceneAsync(name);
    }
    // The unloads above take time, in which another coroutine may have started the same scene. No
    // wait lies between this check and the push below, so only one gets through.
    if (IsSceneLoading(sceneName)) {
        engine::Log::Debug(sceneName + " is already loading!");
        co_return;
    }
    loadingScenes.push_back(sceneName);
    engine::AsyncOperationPtr operation =
        engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    // No operation means no load, so the name is removed again; left in, it would block later
    // requests for this scene.
    if (!operation) {
        Erase(loadingScenes, sceneName);
        co_return;
    }
    LevelFramework::InvokeSceneProgress(operation);
    loadingOperations.push_back(operation);
    co_await operation;
    // Its own operation is removed first; the wait below is then for other loads still running,
    // and its condition already holds when there are none.
    loadingOperations.erase(std::find(loadingOperations.begin(), loadingOperations.end(), operation));
    Erase(loadingScenes, sceneName);
    activeScenes.push_back(sceneName);
    co_await engine::WaitUntil{[this] {
        return std::all_of(loadingOperations.begin(), loadingOperations.end(),
                           [](const engine::AsyncOperationPtr& op) { return op->IsDone(); });
    }};
    engine::Scene* loaded = engine::SceneManager::GetSceneByName(sceneName);
    if (!loaded) loaded = engine::SceneManager::GetSceneByPath(sceneName);
    if (loaded) engine::SceneManager::SetActiveScene(*loaded);
}

engine::Routine SceneService::CRLoadSceneAsyncWithLoading(std::string sceneName, int sceneOrderIndex) {
    if (engine::Time::FrameCount() <= 3)
        co_await engine::WaitUntil{[] { return engine::Time::FrameCount() > 3; }};
    // The panel may be absent, or destroyed while the wait runs; in both cases loading goes on
    // without it.
    engine::Ref<LoadingPanel> panel(FindLoadingPanel());
    if (panel) {
        if (!panel->IsVisible()) panel->Appear();
        // Captured by reference: the lambda stays trivially destructible inside the await.
        co_await engine::WaitUntil{[&panel] { return !panel || panel->IsVisible(); }};
    }
    co_await CRLoadSceneAsync(sceneName, sceneOrderIndex);
    co_await engine::WaitForSeconds{0.3};
    if (LoadingPanel* after = FindLoadingPanel(); after && after->IsVisible()) after->Disappear();
}

// Subscriptions come first, so that the notices of the scenes loaded here are relayed too.
void SceneService::Initialize() {
    sceneLoadedSubscription =
        engine::SceneManager::SceneLoaded().Subscribe(this, &SceneService::OnAnySceneLoaded);
    sceneUnloadedSubscription =
        engine::SceneManager::SceneUnloaded().Subscribe(this, &SceneService::OnAnySceneUnLoaded);
    LoadPermanentScenes();
    LoadInitialScene();
}

void SceneService::DeInitialize() {
    sceneLoadedSubscription.Reset();
    sceneUnloadedSubscription.Reset();
    BaseService::DeInitialize();
}

// These loads go straight to the scene manager and do not enter activeScenes, so the order of a
// later load does not unload them.
void SceneService::LoadPermanentScenes() {
    for (const SceneReference& scene : PermanentScenes())
        if (!IsSceneOpen(scene) && IsSceneValid(scene))
            engine::SceneManager::LoadScene(scene, engine::LoadSceneMode::Additive);
}

void SceneService::LoadInitialScene() {
    const SceneReference initial = InitialScene();
    if (initial.Empty()) return;
    StartCoroutine(CRLoadSceneAsyncWithLoading(initial, 0));
}

// An unset game scene must match nothing, not even a scene with an empty path.
bool SceneService::IsGameScene(const engine::Scene& scene) {
    const SceneReference game = GameScene();
    return !game.Empty() && Matches(scene, game);
}

void SceneService::OnAnySceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
    if (IsGameScene(scene)) OnGameSceneLoaded.Invoke(scene);
    OnSceneLoaded.Invoke(scene);
}

void SceneService::OnAnySceneUnLoaded(engine::Scene& scene) {
    if (IsGameScene(scene)) OnGameSceneUnLoaded.Invoke(scene);
    OnSceneUnLoaded.Invoke(scene);
}

} // namespace templ
