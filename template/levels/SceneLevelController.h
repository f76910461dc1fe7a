#pragma once

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "template/levels/ISceneLevelHandler.h"
#include "template/levels/SceneLevel.h"
#include "template/levels/SceneLoadingLevelController.h"

namespace templ {

// Loads the level's scene at order 1 behind the loading panel, takes the registration of that scene's
// handler, hands it the level and starts the game 0.2 s later; the handler's completion wins or fails
// the game, followed by the "levelcomplete_interstitial" when the settings ask for it.
class SceneLevelController : public SceneLoadingLevelController<SceneLevel, ISceneLevelHandlerBase> {
public:
    static constexpr bool kOnePerObject = true;

    // A handler registering again replaces its earlier registration, so its level completes once.
    template <class T>
    void RegisterLevelHandler(ISceneLevelHandler<T>& handler, engine::Object& handlerObject) {
        handler.Init(dynamic_cast<T*>(CurrentLevel()));
        levelStartSubscription =
            handler.OnLevelStart().Subscribe(*this, [this](int number) { OnLevelStarted(number); });
        AcceptHandler(handler, handlerObject);
    }

protected:
    std::string LevelScenePath(const SceneLevel& level) const override { return level.Scene().Path(); }
    const char* LevelCompletePlacement() const override { return "levelcomplete_interstitial"; }

private:
    void OnLevelStarted(int) {}

    engine::Subscription levelStartSubscription;
};

} // namespace templ
