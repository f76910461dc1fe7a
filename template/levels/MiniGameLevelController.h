#pragma once

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Scene.h"
#include "engine/time/Routine.h"
#include "template/levels/BaseLevelController.h"
#include "template/levels/IMiniGameLevelHandler.h"
#include "template/levels/MiniGameLevel.h"

namespace templ {

// The controller of the step-based path: loads the level's scene at order 1 behind the loading panel,
// takes the registration of its level handler, starts the game 0.2 s later and turns the handler's result
// into a win or a loss, followed by the "levelcompleted_interstitial" when the settings ask for it. With
// this controller the home menu's automatic start should be off.
class MiniGameLevelController : public BaseLevelController<MiniGameLevel> {
public:
    static constexpr bool kOnePerObject = true;
    static constexpr double StartDelay = 0.2;

    std::function<void()> OnInitializationComplete;

    void LoadLevel() override;
    void UnloadLevel() override;

    // A later registration replaces the earlier one; each starts its own delayed start.
    template <class T>
    void RegisterLevelHandler(IMiniGameLevelHandler<T>& handler, engine::Object& handlerObject) {
        levelHandler = &handler;
        levelHandlerObject = &handlerObject;
        handler.Init(dynamic_cast<T*>(CurrentLevel()));
        levelCompleteSubscription = handler.OnLevelComplete().Subscribe(
            *this, [this](int number, bool isFail) { OnLevelCompleted(number, isFail); });
        if (OnInitializationComplete) OnInitializationComplete();
        StartCoroutine(StartAfterDelay());
    }

    template <class T>
    T* GetLevelHandler() const {
        if (!levelHandlerObject) {
            engine::Log::Warning("Level handler is not registered yet!");
            return nullptr;
        }
        return dynamic_cast<T*>(levelHandler);
    }

    void SkipLevel();
    void OnLevelSkipped(int levelNumber);

private:
    engine::Routine StartAfterDelay();
    void OnLevelCompleted(int levelNumber, bool isFail);
    void LevelCompleteOperations(bool isFail);
    void OnMiniGameSceneLoaded(engine::Scene& scene);
    void OnMiniGameSceneUnLoaded(engine::Scene& scene);

    IMiniGameLevelHandlerBase* levelHandler = nullptr;
    engine::Ref<engine::Object> levelHandlerObject;
    std::string levelScenePath;
    engine::Subscription levelCompleteSubscription;
    engine::Subscription sceneLoadedSubscription;
    engine::Subscription sceneUnloadedSubscription;
};

} // namespace templ
