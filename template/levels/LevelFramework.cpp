#include "template/levels/LevelFramework.h"

#include "engine/runtime/Engine.h"
#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

namespace templ {

namespace {
struct State : engine::EngineSubsystem {
    LevelFramework::Hooks hooks;
};
} // namespace

LevelFramework::Hooks& LevelFramework::Current() {
    return engine::Engine::Current().Get<State>().hooks;
}

framework::ZuvoFrameworkSettings* LevelFramework::Settings() {
    return engine::Resources::Load<framework::ZuvoFrameworkSettings>(
        framework::ZuvoFrameworkSettings::ResourceName);
}

void LevelFramework::OnGameStarted(int levelIndex, const std::string& levelId, const std::string& status) {
    if (auto& hook = Current().onGameStarted) {
        hook(levelIndex, levelId, status);
        return;
    }
    engine::Log::Debug("Game started: " + std::to_string(levelIndex) + " " + levelId);
}

void LevelFramework::OnGamePlayed(int levelIndex, const std::string& levelId, bool isSuccessful,
                                  const std::string& status, bool canShowAd) {
    if (auto& hook = Current().onGamePlayed) {
        hook(levelIndex, levelId, isSuccessful, status, canShowAd);
        return;
    }
    engine::Log::Debug("Game played: " + std::to_string(levelIndex) + " " + levelId +
                       (isSuccessful ? " won" : " lost") + (status.empty() ? "" : " " + status));
}

void LevelFramework::ShowInterstitial(const std::string& placement, std::function<void()> onComplete) {
    if (auto& hook = Current().showInterstitial) {
        hook(placement, std::move(onComplete));
        return;
    }
    if (onComplete) onComplete();
}

void LevelFramework::InvokeSceneProgress(const engine::AsyncOperationPtr& operation) {
    if (auto& hook = Current().sceneProgress) hook(operation);
}

} // namespace templ
