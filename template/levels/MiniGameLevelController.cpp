/*
 * Drives one mini-game level from scene load to result. Loading remembers the scene's path,
 * listens for scene notices and asks the scene service for the scene at order 1; the matching
 * notice is passed on to the level service. Unloading loads the game scene instead and listens for
 * the level scene's own unload notice. Completion becomes a win or a fail, with an ad after it if
 * the settings want one.
 */
#include "template/levels/MiniGameLevelController.h"

#include "framework/settings/ZuvoFrameworkSettings.h"
#include "template/foundation/Zuvo.h"
#include "template/levels/GameService.h"
#include "template/levels/LevelFramework.h"
#include "template/levels/LevelService.h"
#include "template/levels/SceneService.h"

namespace templ {

void MiniGameLevelController::LoadLevel() {
    MiniGameLevel* level = CurrentLevel();
    if (!level) {
        engine::Log::Warning("Current level is null. Can not load level!");
        return;
    }
    levelScenePath = level->MiniGameScene().Path();
    SceneService* scenes = Zuvo::GetService<SceneService>();
    if (!scenes) return;
    // Subscribed before the load is requested, so the notice can't be missed.
    sceneLoadedSubscription =
        scenes->OnSceneLoaded.Subscribe(this, &MiniGameLevelController::OnMiniGameSceneLoaded);
    scenes->LoadScene(levelScenePath, 1, true);
}

void MiniGameLevelController::UnloadLevel() {
    SceneService* scenes = Zuvo::GetService<SceneService>();
    if (!scenes) return;
    sceneUnloadedSubscription =
        scenes->OnSceneUnLoaded.Subscribe(this, &MiniGameLevelController::OnMiniGameSceneUnLoaded);
    scenes->LoadGameScene(true);
}

void MiniGameLevelController::SkipLevel() {
    if (GameService* game = Zuvo::GetService<GameService>()) game->SkipGame();
}

void MiniGameLevelController::OnLevelSkipped(int) {
    SkipLevel();
}

engine::Routine MiniGameLevelController::StartAfterDelay() {
    co_await engine::WaitForSeconds{StartDelay};
    if (GameService* game = Zuvo::GetService<GameService>()) game->StartGame();
}

// The ad choice is fixed before the result is reported, so nothing that reacts to the win or fail
// can alter it; without settings there is no ad.
void MiniGameLevelController::OnLevelCompleted(int, bool isFail) {
    auto* settings = LevelFramework::Settings();
    const bool hasAd = settings && settings->HasAdOnLevelComplete();
    LevelCompleteOperations(isFail);
    if (hasAd) LevelFramework::ShowInterstitial("levelcompleted_interstitial", [] {});
}

void MiniGameLevelController::LevelCompleteOperations(bool isFail) {
    GameService* game = Zuvo::GetService<GameService>();
    if (!game) return;
    if (isFail)
        game->FailGame();
    else
        game->WinGame();
}

void MiniGameLevelController::OnMiniGameSceneLoaded(engine::Scene& scene) {
    // The service announces other scenes too, so those are passed over and the subscription stays
    // until the path matches.
    if (scene.Path() != levelScenePath) return;
    sceneLoadedSubscription.Reset();
    if (LevelService* levels = Zuvo::GetService<LevelService>()) levels->LevelLoaded(CurrentLevel(), &scene);
}

void MiniGameLevelController::OnMiniGameSceneUnLoaded(engine::Scene& scene) {
    if (scene.Path() != levelScenePath) return;
    sceneUnloadedSubscription.Reset();
    if (LevelService* levels = Zuvo::GetService<LevelService>()) levels->LevelUnLoaded(CurrentLevel());
}

} // namespace templ
