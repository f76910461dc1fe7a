/*
 * Holds the state of one interstitial and turns SDK callbacks into events for the game. A closed
 * ad goes through Complete, which marks it unloaded, runs the completion callbacks once and then
 * asks for the next ad if automatic fetching is on. Fetch and Show here only record state; talking
 * to an SDK is left to overrides.
 */
#include "framework/ads/ZuvoInterstitialAd.h"

#include <utility>

#include "framework/ads/AdSupport.h"
#include "framework/analytics/ZuvoAnalytics.h"

namespace framework {

ZuvoInterstitialAd::ZuvoInterstitialAd(ZuvoAnalytics& analytics, std::string adUnit, bool autoFetch,
                                       std::string mediation)
    : AdUnit(std::move(adUnit)), _zuvoAnalytics(analytics), autoFetch(autoFetch),
      mediation(std::move(mediation)) {
    // Reads the member AdUnit, because the parameter adUnit has already been moved from.
    DebugLog("Creating an interstitial for ad unit " + AdUnit);
}

void ZuvoInterstitialAd::SetIsLoaded(bool value) {
    // Listeners hear only real changes: Fetch on an ad that is already unloaded raises no event.
    if (_isLoaded == value) return;
    _isLoaded = value;
    OnAvailabilityChanged(value);
}

void ZuvoInterstitialAd::AutoFetch() {
    if (autoFetch)
        Fetch();
    else
        DebugLog(AutoFetchDisabledText);
}

void ZuvoInterstitialAd::Fetch() {
    DebugLog("Fetch");
    SetIsLoaded(false);
}

void ZuvoInterstitialAd::Show(const std::string& shownPlacement) {
    placement = shownPlacement;
    DebugLog("Show");
}

void ZuvoInterstitialAd::Destroy() {
    DebugLog("Destroy");
    UnregisterEvents();
}

void ZuvoInterstitialAd::RegisterEvents() {
    DebugLog("RegisterEvents");
}

// Drops the listeners the game added as well as the SDK subscriptions, so both must be added again
// before the object can report anything.
void ZuvoInterstitialAd::UnregisterEvents() {
    DebugLog("UnregisterEvents");
    OnComplete.Clear();
    OnAdClicked.Clear();
    OnAvailabilityChanged.Clear();
    OnAdFailed.Clear();
    sdkSubscriptions.clear();
}

void ZuvoInterstitialAd::Complete() {
    OnShowEnded();
    SetIsLoaded(false);
    // Taken out before the calls: a callback may already ask for the next interstitial.
    engine::Event<> callbacks = std::move(OnComplete);
    // A fresh event takes new listeners during the calls below; they wait for the next show
    // instead of running now.
    OnComplete = engine::Event<>();
    callbacks();
    // Last, so the callbacks run while the ad still counts as unloaded and before a new fetch
    // begins.
    AutoFetch();
}

void ZuvoInterstitialAd::OnAdLoadedCallback() {
    DebugLog("OnAdLoadedCallback");
    SetIsLoaded(true);
}

void ZuvoInterstitialAd::OnAdClickedCallback() {
    DebugLog("OnAdClickedCallback");
    OnAdClicked();
}

void ZuvoInterstitialAd::OnAdClosedCallback() {
    DebugLog("OnAdClosedCallback");
    Complete();
}

void ZuvoInterstitialAd::OnAdExpiredCallback() {
    DebugLog("OnAdExpiredCallback");
    AutoFetch();
}

void ZuvoInterstitialAd::OnAdFailedCallback() {
    DebugLog("OnAdFailedCallback");
    OnAdFailed();
}

void ZuvoInterstitialAd::OnShowCallback(const std::string& shownPlacement) {
    _zuvoAnalytics.OnInterstitialShown(shownPlacement, IsPlainMediation());
}

void ZuvoInterstitialAd::DebugLog(const std::string& message) const {
    AdUnitLog(TAG, mediation, AdUnit, message);
}

} // namespace framework
