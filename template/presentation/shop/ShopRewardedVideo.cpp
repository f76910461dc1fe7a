/*
 * Sends a rewarded video request to the replacement if one is set, otherwise to the framework;
 * onComplete is handed to exactly one of them.
 */
#include "template/presentation/shop/ShopRewardedVideo.h"

#include <utility>

#include "engine/runtime/Engine.h"
#include "framework/startup/ZuvoFramework.h"

namespace templ {

namespace {
// Held by the engine rather than in a static, so a replacement belongs to the engine it was set
// on.
struct State : engine::EngineSubsystem {
    ShopRewardedVideo::Request request;
};
} // namespace

void ShopRewardedVideo::Show(const std::string& placement, std::function<void(bool)> onComplete) {
    State& state = engine::Engine::Current().Get<State>();
    if (state.request) {
        // A copy: the request may replace itself.
        auto request = state.request;
        request(placement, std::move(onComplete));
        return;
    }
    framework::ZuvoFramework::ShowRewardedVideo(placement, std::move(onComplete));
}

void ShopRewardedVideo::SetRequestForTests(Request request) {
    engine::Engine::Current().Get<State>().request = std::move(request);
}

} // namespace templ
