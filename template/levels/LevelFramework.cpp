/*
 * Routes the level flow's reports, interstitials and scene progress to a hook or, where that hook
 * is empty, to the framework. The hooks sit in an engine subsystem, so every call looks them up
 * through the current engine. Settings take a separate path without a hook.
 */
#include "template/levels/LevelFramework.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/Resources.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "framework/startup/ProgressEvent.h"
#include "framework/startup/ZuvoFramework.h"
#include "framework/startup/ZuvoFrameworkHandler.h"

namespace templ {

namespace {
struct State : engine::EngineSubsystem {
    LevelFramework::Hooks hooks;
};
} // namespace

// Returns a reference, so callers set a hook by assigning to its field; emptying the field brings
// the framework path back.
LevelFramework::Hooks& LevelFramework::Current() {
    return engine::Engine::Current().Get<State>().hooks;
}

framework::ZuvoFrameworkSettings* LevelFramework::Settings() {
    // The boot handler's settings carry the remote values; before the start-up, the shipped asset.
    if (framework::ZuvoFrameworkHandler::HasInstance())
        if (framework::ZuvoFrameworkSettings* settings = framework::ZuvoFramework::Settings())
            return settings;
    // Reached without a boot handler, and also when the handler exists but has no settings yet.
    return engine::Resources::Load<framework::ZuvoFrameworkSettings>(
        framework::ZuvoFrameworkSettings::ResourceName);
}

void LevelFramework::OnGameStarted(int levelIndex, const std::string& levelId, const std::string& status) {
    // A hook that is set replaces the framework call; it does not run beside it.
    if (auto& hook = Current().onGameStarted) {
        hook(levelIndex, levelId, status);
        return;
    }
    framework::ZuvoFramework::OnGameStarted(levelIndex, levelId, status);
}

void LevelFramework::OnGamePlayed(int levelIndex, const std::string& levelId, bool isSuccessful,
                                  const std::string& status, bool canShowAd) {
    if (auto& hook = Current().onGamePlayed) {
        hook(levelIndex, levelId, isSuccessful, status, canShowAd);
        return;
    }
    framework::ZuvoFramework::OnGamePlayed(levelIndex, levelId, isSuccessful, status, canShowAd);
}

void LevelFramework::ShowInterstitial(const std::string& placement, std::function<void()> onComplete) {
    if (auto& hook = Current().showInterstitial) {
        // The callback is moved into the hook, so the return must follow: the framework call below
        // would pass on a moved-from function.
        hook(placement, std::move(onComplete));
        return;
    }
    framework::ZuvoFramework::ShowInterstitial(placement, std::move(onComplete));
}

void LevelFramework::InvokeSceneProgress(const engine::AsyncOperationPtr& operation) {
    if (auto& hook = Current().sceneProgress) {
        hook(operation);
        return;
    }
    framework::ProgressEvent::Invoke(operation);
}

} // namespace templ
