/*
 * Sends a request for a rewarded video to a replaceable hook or to the framework, choosing anew at
 * each call.
 */
#include "template/levels/RewardedVideos.h"

#include "engine/runtime/Engine.h"
#include "framework/startup/ZuvoFramework.h"

namespace templ {

namespace {
struct State : engine::EngineSubsystem {
    RewardedVideos::Hooks hooks;
};
} // namespace

RewardedVideos::Hooks& RewardedVideos::Current() {
    return engine::Engine::Current().Get<State>().hooks;
}

void RewardedVideos::Show(const std::string& placement, std::function<void(bool)> onComplete) {
    // The two hooks are checked separately: with only has set, Show still goes to the framework.
    if (auto& hook = Current().show) {
        hook(placement, std::move(onComplete));
        return;
    }
    framework::ZuvoFramework::ShowRewardedVideo(placement, std::move(onComplete));
}

bool RewardedVideos::Has() {
    if (auto& hook = Current().has) return hook();
    return framework::ZuvoFramework::HasRewardedVideo();
}

} // namespace templ
