#pragma once

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Scene.h"
#include "engine/time/Routine.h"
#include "template/levels/BaseLevelController.h"
#include "template/levels/ISceneLevelHandler.h"
#include "template/levels/SceneLevel.h"

namespace templ {

// Loads the level's scene at order 1 behind the loading panel, takes the registration of that scene's
// handler, hands it the level and starts the game 0.2 s later; the handler's completion wins or fails
// the game, followed by the "levelcomplete_interstitial" when the settings ask for it.
class SceneLevelController : public BaseLevelController<SceneLevel> {
public:
    static constexpr bool kOnePerObject = true;
    static constexpr double StartDelay = 0.2;

    std::function<void()> OnInitializationComplete;

    void LoadLevel() override;
    // Ends the level by reloading the game scene.
    void UnloadLevel() override;

    // A handler registering again replaces its earlier registration, so its level completes once.
    template <class T>
    void RegisterLevelHandler(ISceneLevelHandler<T>& handler, engine::Object& handlerObject) {
        levelHandler = &handler;
        levelHandlerObject = &handlerObject;
        T* level = dynamic_cast<T*>(CurrentLevel());
        handler.Init(level);
        levelStartSubscription =
            handler.OnLevelStart().Subscribe(*this, [this](int number) { OnLevelStarted(number); });
        levelCompleteSubscription = handler.OnLevelComplete().Subscribe(
            *this, [this](int number, bool isFail) { OnLevelCompleted(number, isFail); });
        if (OnInitializationComplete) OnInitializationComplete();
        StartCoroutine(StartAfterDelay());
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

    void SkipLevel();
    const std::string& CurrentLevelRef() const { return currentLevelRef; }

private:
    engine::Routine StartAfterDelay();
    void OnLevelStarted(int currentLevelNumber);
    void OnLevelCompleted(int currentLevelNumber, bool isFail);
    void LevelCompleteOperations(bool isFail);
    void OnSceneLevelLoaded(engine::Scene& scene);
    void OnSceneLevelUnLoaded(engine::Scene& scene);

    ISceneLevelHandlerBase* levelHandler = nullptr;
    engine::Ref<engine::Object> levelHandlerObject;
    std::string currentLevelRef;
    engine::Subscription levelStartSubscription;
    engine::Subscription levelCompleteSubscription;
    // End with the controller, so a scene notice never reaches a destroyed one.
    engine::Subscription sceneLoadedSubscription;
    engine::Subscription sceneUnloadedSubscription;
};

} // namespace templ
