/*
 * Tracks the visibility of one banner unit and turns SDK notices into its own events.
 * SubscribeToSdk filters the shared notices by unit and passes them to the callbacks, which raise
 * the events; Destroy cuts both sides. Show and Hide here only change the flag and log, leaving
 * the SDK work to derived classes.
 */
#include "framework/ads/BannerAd.h"

#include "engine/core/Culture.h"
#include "engine/platform/IMediationAds.h"
#include "engine/platform/Sdk.h"
#include "framework/ads/AdSupport.h"
#include "framework/analytics/ZuvoAnalytics.h"

namespace framework {

BannerAd::BannerAd(ZuvoAnalytics& analytics, std::string adUnit, bool autoFetch)
    : AdUnit(std::move(adUnit)), _zuvoAnalytics(analytics), _autoFetch(autoFetch) {}

void BannerAd::Show() {
    IsShowing = true;
    DebugLog("Show");
}

void BannerAd::Hide() {
    IsShowing = false;
    DebugLog("Hide");
}

void BannerAd::Destroy() {
    IsShowing = false;
    DebugLog("Destroy");
    UnregisterEvents();
}

// Show is virtual, so this runs the derived banner's version.
void BannerAd::AutoFetch() {
    if (_autoFetch)
        Show();
    else
        DebugLog(AutoFetchDisabledText);
}

void BannerAd::RegisterEvents() {
    DebugLog("RegisterEvents");
}

// Drops the outside listeners as well as the SDK subscriptions, so a banner used again after
// Destroy needs both connected anew.
void BannerAd::UnregisterEvents() {
    DebugLog("UnregisterEvents");
    OnAdShown.Clear();
    OnAdClicked.Clear();
    OnAdFailed.Clear();
    sdkSubscriptions.clear();
}

void BannerAd::OnAdFailedCallback(const std::string& error) {
    DebugLog("OnAdFailedCallback, error: " + error);
    OnAdFailed();
}

void BannerAd::OnAdLoadedCallback(float height) {
    DebugLog("OnAdLoadedCallback, height: " + engine::Format::Float(height));
    OnAdShown(height);
    // Listeners hear the height before analytics counts the refresh.
    _zuvoAnalytics.OnBannerRefresh(IsPlainMediation());
}

void BannerAd::OnAdClickedCallback() {
    DebugLog("OnAdClickedCallback");
    OnAdClicked();
}

// The handlers capture this, so their subscriptions are held in the banner itself. A second call
// without UnregisterEvents adds a second set, and each notice would then be handled twice.
void BannerAd::SubscribeToSdk(std::function<void()> afterLoaded, std::function<void()> afterFailed) {
    auto& sdk = engine::Sdk::Ads();
    sdkSubscriptions.push_back(
        sdk.OnBannerLoadedEvent.Subscribe([this, afterLoaded](const std::string& unit, float height) {
            if (unit != AdUnit) return;
            OnAdLoadedCallback(height);
            if (afterLoaded) afterLoaded();
        }));
    sdkSubscriptions.push_back(sdk.OnBannerFailedEvent.Subscribe(
        [this, afterFailed](const std::string& unit, const engine::AdError& error) {
            if (unit != AdUnit) return;
            OnAdFailedCallback(error.message);
            if (afterFailed) afterFailed();
        }));
    sdkSubscriptions.push_back(sdk.OnBannerClickedEvent.Subscribe([this](const std::string& unit) {
        if (unit == AdUnit) OnAdClickedCallback();
    }));
}

void BannerAd::DebugLog(const std::string& message) const {
    AdUnitLog(TAG, Mediation(), AdUnit, message);
}

} // namespace framework
