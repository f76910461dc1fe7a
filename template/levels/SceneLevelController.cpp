/*
 * Loads a level's scene, reports its opening and closing to the level service, and turns a
 * completed level into a won or failed game. The path saved in LoadLevel links the steps: both
 * scene notices are compared with it, so it must stay unchanged until the unload is reported. The
 * game service is looked up at each use, and a missing one leaves that step undone.
 */
#include "template/levels/SceneLevelController.h"

#include "framework/settings/ZuvoFrameworkSettings.h"
#include "template/foundation/Zuvo.h"
#include "template/levels/GameService.h"
#include "template/levels/LevelFramework.h"
#include "template/levels/LevelService.h"
#include "template/levels/SceneService.h"

namespace templ {

void SceneLevelController::LoadLevel() {
    SceneLevel* level = CurrentLevel();
    if (!level) {
        engine::Log::Warning("Current level is null. Can not load level!");
        return;
    }
    currentLevelRef = level->Scene().Path();
    SceneService* scenes = Zuvo::GetService<SceneService>();
    if (!scenes) return;
    sceneLoadedSubscription =
        scenes->OnSceneLoaded.Subscribe(this, &SceneLevelController::OnSceneLevelLoaded);
    scenes->LoadScene(currentLevelRef, 1, true);
}

// The level scene is not unloaded by name here: loading the game scene at order 0 makes the scene
// service close the scenes it tracks, this one included. An ad may come first, since true allows
// it.
void SceneLevelController::UnloadLevel() {
    SceneService* scenes = Zuvo::GetService<SceneService>();
    if (!scenes) return;
    sceneUnloadedSubscription =
        scenes->OnSceneUnLoaded.Subscribe(this, &SceneLevelController::OnSceneLevelUnLoaded);
    scenes->LoadGameScene(true);
}

void SceneLevelController::SkipLevel() {
    if (GameService* game = Zuvo::GetService<GameService>()) game->SkipGame();
}

engine::Routine SceneLevelController::StartAfterDelay() {
    co_await engine::WaitForSeconds{StartDelay};
    if (GameService* game = Zuvo::GetService<GameService>()) game->StartGame();
}

void SceneLevelController::OnLevelStarted(int) {}

// The result is reported before the ad is requested, and the empty callback means nothing here
// waits for the ad to close.
void SceneLevelController::OnLevelCompleted(int, bool isFail) {
    auto* settings = LevelFramework::Settings();
    const bool hasAd = settings && settings->HasAdOnLevelComplete();
    LevelCompleteOperations(isFail);
    if (hasAd) LevelFramework::ShowInterstitial("levelcomplete_interstitial", {});
}

void SceneLevelController::LevelCompleteOperations(bool isFail) {
    GameService* game = Zuvo::GetService<GameService>();
    if (!game) return;
    if (isFail)
        game->FailGame();
    else
        game->WinGame();
}

void SceneLevelController::OnSceneLevelLoaded(engine::Scene& scene) {
    if (scene.Path() != currentLevelRef) return;
    sceneLoadedSubscription.Reset();
    if (LevelService* levels = Zuvo::GetService<LevelService>()) levels->LevelLoaded(CurrentLevel(), &scene);
}

void SceneLevelController::OnSceneLevelUnLoaded(engine::Scene& scene) {
    if (scene.Path() != currentLevelRef) return;
    // Dropping the subscription first keeps this to one report for each UnloadLevel call.
    sceneUnloadedSubscription.Reset();
    if (LevelService* levels = Zuvo::GetService<LevelService>()) levels->LevelUnLoaded(CurrentLevel());
}

} // namespace templ
