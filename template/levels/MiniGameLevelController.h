#pragma once

#include "engine/core/Object.h"
#include "template/levels/IMiniGameLevelHandler.h"
#include "template/levels/MiniGameLevel.h"
#include "template/levels/SceneLoadingLevelController.h"

namespace templ {

// The controller of the step-based path: loads the level's scene at order 1 behind the loading panel,
// takes the registration of its level handler, starts the game 0.2 s later and turns the handler's result
// into a win or a loss, followed by the "levelcompleted_interstitial" when the settings ask for it. With
// this controller the home menu's automatic start should be off.
class MiniGameLevelController : public SceneLoadingLevelController<MiniGameLevel, IMiniGameLevelHandlerBase> {
public:
    static constexpr bool kOnePerObject = true;

    // A later registration replaces the earlier one; each starts its own delayed start.
    template <class T>
    void RegisterLevelHandler(IMiniGameLevelHandler<T>& handler, engine::Object& handlerObject) {
        handler.Init(dynamic_cast<T*>(CurrentLevel()));
        AcceptHandler(handler, handlerObject);
    }

    void OnLevelSkipped(int) { SkipLevel(); }

protected:
    std::string LevelScenePath(const MiniGameLevel& level) const override {
        return level.MiniGameScene().Path();
    }
    const char* LevelCompletePlacement() const override { return "levelcompleted_interstitial"; }
};

} // namespace templ
