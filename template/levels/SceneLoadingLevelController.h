#pragma once

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Scene.h"
#include "engine/time/Routine.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "template/foundation/Zuvo.h"
#include "template/levels/BaseLevelController.h"
#include "template/levels/GameService.h"
#include "template/levels/LevelFramework.h"
#include "template/levels/LevelService.h"
#include "template/levels/SceneService.h"

namespace templ {

// The steps a level controller shares when its level lives in a scene of its own: loads that scene at
// order 1 behind the loading panel and tells the level service when it is open or gone, keeps the
// registered handler, starts the game 0.2 s after a registration, and turns the handler's result into a
// win or a loss, followed by the subclass's level-complete interstitial when the settings ask for it.
// Handler is the interface through which the controller hears the handler's completion.
template <class TLevel, class Handler>
class SceneLoadingLevelController : public BaseLevelController<TLevel> {
public:
    static constexpr double StartDelay = 0.2;

    std::function<void()> OnInitializationComplete;

    void LoadLevel() override {
        TLevel* level = this->CurrentLevel();
        if (!level) {
            engine::Log::Warning("Current level is null. Can not load level!");
            return;
        }
        currentLevelRef = LevelScenePath(*level);
        SceneService* scenes = Zuvo::GetService<SceneService>();
        if (!scenes) return;
        sceneLoadedSubscription = scenes->OnSceneLoaded.Subscribe(
            *this, [this](engine::Scene& scene) { OnSceneLevelLoaded(scene); });
        scenes->LoadScene(currentLevelRef, 1, true);
    }

    // Ends the level by reloading the game scene.
    void UnloadLevel() override {
        SceneService* scenes = Zuvo::GetService<SceneService>();
        if (!scenes) return;
        sceneUnloadedSubscription = scenes->OnSceneUnLoaded.Subscribe(
            *this, [this](engine::Scene& scene) { OnSceneLevelUnLoaded(scene); });
        scenes->LoadGameScene(true);
    }

    // The registered handler when it is a T; null otherwise.
    template <class T>
    T* GetLevelHandler() const {
        if (!levelHandlerObject) {
            engine::Log::Warning("Level handler is not registered yet!");
            return nullptr;
        }
        return dynamic_cast<T*>(levelHandler);
    }

    void SkipLevel() {
        if (GameService* game = Zuvo::GetService<GameService>()) game->SkipGame();
    }
    const std::string& CurrentLevelRef() const { return currentLevelRef; }

protected:
    virtual std::string LevelScenePath(const TLevel& level) const = 0;
    virtual const char* LevelCompletePlacement() const = 0;

    // Keeps the handler (a later one replaces it, so a level completes once), listens to its completion,
    // then starts the game after the delay.
    void AcceptHandler(Handler& handler, engine::Object& handlerObject) {
        levelHandler = &handler;
        levelHandlerObject = &handlerObject;
        levelCompleteSubscription = handler.OnLevelComplete().Subscribe(
            *this, [this](int number, bool isFail) { OnLevelCompleted(number, isFail); });
        if (OnInitializationComplete) OnInitializationComplete();
        this->StartCoroutine(StartAfterDelay());
    }

    void OnLevelCompleted(int, bool isFail) {
        auto* settings = LevelFramework::Settings();
        const bool hasAd = settings && settings->HasAdOnLevelComplete();
        LevelCompleteOperations(isFail);
        if (hasAd) LevelFramework::ShowInterstitial(LevelCompletePlacement(), [] {});
    }

    void LevelCompleteOperations(bool isFail) {
        GameService* game = Zuvo::GetService<GameService>();
        if (!game) return;
        if (isFail)
            game->FailGame();
        else
            game->WinGame();
    }

private:
    engine::Routine StartAfterDelay() {
        co_await engine::WaitForSeconds{StartDelay};
        if (GameService* game = Zuvo::GetService<GameService>()) game->StartGame();
    }

    void OnSceneLevelLoaded(engine::Scene& scene) {
        if (scene.Path() != currentLevelRef) return;
        sceneLoadedSubscription.Reset();
        if (LevelService* levels = Zuvo::GetService<LevelService>())
            levels->LevelLoaded(this->CurrentLevel(), &scene);
    }

    void OnSceneLevelUnLoaded(engine::Scene& scene) {
        if (scene.Path() != currentLevelRef) return;
        sceneUnloadedSubscription.Reset();
        if (LevelService* levels = Zuvo::GetService<LevelService>())
            levels->LevelUnLoaded(this->CurrentLevel());
    }

    Handler* levelHandler = nullptr;
    engine::Ref<engine::Object> levelHandlerObject;
    std::string currentLevelRef;
    engine::Subscription levelCompleteSubscription;
    // End with the controller, so a scene notice never reaches a destroyed one.
    engine::Subscription sceneLoadedSubscription;
    engine::Subscription sceneUnloadedSubscription;
};

} // namespace templ
