/*
 * Connects RewardedVideoAd to the mediation SDK's rewarded calls and notices. Fetch and Show
 * update the base state first and then call the SDK; the answers come back as events, filtered by
 * ad unit, and go to the base class's callbacks, which settle loading, retries and completion. The
 * clicked and leaving-application notices are only logged.
 */
#include "framework/ads/MediationRewarded.h"

#include <typeinfo>

#include "engine/platform/IMediationAds.h"
#include "engine/platform/Sdk.h"
#include "framework/analytics/ZuvoAnalytics.h"

namespace framework {

MediationRewarded::MediationRewarded(ZuvoAnalytics& analytics, std::string adUnit, bool autoFetch)
    : RewardedVideoAd(analytics, "Quenor", std::move(adUnit), autoFetch) {
    // Called here because a virtual call in the base constructor would not reach this override.
    RegisterEvents();
}

bool MediationRewarded::IsPlainMediation() const {
    return typeid(*this) == typeid(MediationRewarded);
}

void MediationRewarded::Fetch() {
    // RewardedVideoAd::Fetch marks the video as not loaded, so without this check a second fetch
    // would drop a ready one or send a duplicate request.
    if (isFetching || IsLoaded()) return;
    RewardedVideoAd::Fetch();
    engine::Sdk::Ads().RequestRewardedVideo(adUnit, engine::RewardedVideoOptions{});
}

void MediationRewarded::Show(const std::string& shownPlacement) {
    RewardedVideoAd::Show(shownPlacement);
    engine::Sdk::Ads().ShowRewardedVideo(adUnit);
}

void MediationRewarded::RegisterEvents() {
    RewardedVideoAd::RegisterEvents();
    auto& sdk = engine::Sdk::Ads();
    using Error = const engine::AdError&;
    auto& subs = sdkSubscriptions;
    subs.push_back(sdk.OnRewardedVideoLoadedEvent.Subscribe([this](const std::string& unit) {
        if (unit == adUnit) OnAdLoadedCallback();
    }));
    subs.push_back(sdk.OnRewardedVideoFailedEvent.Subscribe([this](const std::string& unit, Error error) {
        if (unit == adUnit) OnAdFailedCallback(error.message);
    }));
    subs.push_back(
        sdk.OnRewardedVideoFailedToPlayEvent.Subscribe([this](const std::string& unit, Error error) {
            if (unit == adUnit) OnAdFailedToPlayCallback(error.message);
        }));
    subs.push_back(sdk.OnRewardedVideoExpiredEvent.Subscribe([this](const std::string& unit) {
        if (unit == adUnit) OnAdExpiredCallback();
    }));
    subs.push_back(sdk.OnRewardedVideoShownEvent.Subscribe([this](const std::string& unit) {
        if (unit != adUnit) return;
        // Ends the show time-out; otherwise a video longer than it would be completed unrewarded
        // while still playing.
        OnShowStarted();
        DebugLog("OnQuenorShownEvent");
        _zuvoAnalytics.OnRewardedShown(placement);
    }));
    subs.push_back(sdk.OnRewardedVideoClickedEvent.Subscribe([this](const std::string& unit) {
        if (unit == adUnit) DebugLog("OnQuenorClickedEvent");
    }));
    subs.push_back(sdk.OnRewardedVideoClosedEvent.Subscribe([this](const std::string& unit) {
        if (unit == adUnit) OnAdClosedCallback();
    }));
    subs.push_back(sdk.OnRewardedVideoLeavingApplicationEvent.Subscribe([this](const std::string& unit) {
        if (unit == adUnit) DebugLog("OnQuenorLeavingApplicationEvent");
    }));
    subs.push_back(sdk.OnRewardedVideoReceivedRewardEvent.Subscribe(
        [this](const std::string& unit, const engine::AdReward&) {
            // When the reward comes before the close, Complete(true) takes the listeners out, so
            // the Complete(false) of the close reaches none of them and goes on to AutoFetch.
            if (unit == adUnit) OnAdReceivedRewardCallback();
        }));
}

} // namespace framework
