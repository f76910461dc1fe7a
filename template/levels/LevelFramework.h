#pragma once

#include <functional>
#include <string>

#include "engine/scene/AsyncOperation.h"

namespace framework {
class ZuvoFrameworkSettings;
}

namespace templ {

// The level flow's one door to the framework: level starts and ends, interstitials, the boot progress
// bar and the framework settings. Each call goes to the hook set for it, else to the framework facade
// (ZuvoFramework, ProgressEvent). Tests set hooks to see the calls. Hooks live with the current engine.
class LevelFramework {
public:
    struct Hooks {
        std::function<void(int levelIndex, const std::string& levelId, const std::string& status)>
            onGameStarted;
        std::function<void(int levelIndex, const std::string& levelId, bool isSuccessful,
                           const std::string& status, bool canShowAd)>
            onGamePlayed;
        std::function<void(const std::string& placement, std::function<void()> onComplete)> showInterstitial;
        std::function<void(const engine::AsyncOperationPtr& operation)> sceneProgress;
    };

    static Hooks& Current();

    // The "ZuvoFrameworkSettings" resource; null when none is registered.
    static framework::ZuvoFrameworkSettings* Settings();
    static void OnGameStarted(int levelIndex, const std::string& levelId, const std::string& status);
    static void OnGamePlayed(int levelIndex, const std::string& levelId, bool isSuccessful,
                             const std::string& status, bool canShowAd);
    // onComplete may be empty.
    static void ShowInterstitial(const std::string& placement, std::function<void()> onComplete);
    static void InvokeSceneProgress(const engine::AsyncOperationPtr& operation);
};

} // namespace templ
