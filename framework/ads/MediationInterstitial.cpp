/*
 * Loads and shows one interstitial unit through the mediation SDK, and serves as the base of the
 * pre-bid variant. The constructor subscribes to the SDK's notices, which are filtered by ad unit
 * and passed on to the callbacks of ZuvoInterstitialAd. Load results also drive the back-off,
 * which calls Fetch. Show arms a timer that completes the show if no shown notice has set the flag
 * in time.
 */
#include "framework/ads/MediationInterstitial.h"

#include <typeinfo>

#include "engine/core/Culture.h"
#include "engine/platform/IMediationAds.h"
#include "engine/platform/Sdk.h"
#include "framework/ads/AdSupport.h"

namespace framework {

MediationInterstitial::MediationInterstitial(ZuvoAnalytics& analytics, std::string adUnit, bool autoFetch)
    : MediationInterstitial(analytics, std::move(adUnit), autoFetch, "Quenor") {}

MediationInterstitial::MediationInterstitial(ZuvoAnalytics& analytics, std::string adUnit, bool autoFetch,
                                             std::string mediation)
    : ZuvoInterstitialAd(analytics, std::move(adUnit), autoFetch, std::move(mediation)) {
    // Fetch is virtual, so in a PrebidInterstitial each retry starts with a new bid.
    backOff = ExponentialBackoff::CreateExpBackoff([this] { Fetch(); }, "InterstitialAd");
    // A virtual call in a constructor stops at this class: an override further down would not run
    // here.
    RegisterEvents();
}

MediationInterstitial::~MediationInterstitial() {
    // The timer callback captures this, so it must neither run nor stay pending once the object is
    // gone.
    life.MarkDead();
    CancelTimer(showTimeout);
}

// typeid compares the exact type, so a PrebidInterstitial, which inherits this method, answers
// false.
bool MediationInterstitial::IsPlainMediation() const {
    return typeid(*this) == typeid(MediationInterstitial);
}

void MediationInterstitial::Fetch() {
    ZuvoInterstitialAd::Fetch();
    RequestInterstitial("");
}

void MediationInterstitial::RequestInterstitial(const std::string& keywords) {
    engine::Sdk::Ads().RequestInterstitial(AdUnit, keywords, "");
}

bool MediationInterstitial::IsLoaded() const {
    return engine::Sdk::Ads().IsInterstitialReady(AdUnit);
}

void MediationInterstitial::Show(const std::string& shownPlacement) {
    // Cleared before the SDK call: a true left from the last show would make the time-out take
    // this one for shown.
    shown = false;
    ZuvoInterstitialAd::Show(shownPlacement);
    engine::Sdk::Ads().ShowInterstitial(AdUnit);
    StartShowTimeout(ShowTimeoutSeconds);
}

void MediationInterstitial::StartShowTimeout(double seconds) {
    // Each show has its own time-out, ended with the show (Complete), so it never ends a later one.
    CancelTimer(showTimeout);
    showTimeout = CallWhileAlive(life, seconds, [this] {
        // The timer has fired, so its id is dropped before Complete can lead to a cancel.
        showTimeout = 0;
        DebugLog("Interstitial show timeout: " + engine::Format::Bool(!shown));
        // With a shown notice after 2 s the check at 5 s stops here; with none it goes on to
        // Complete.
        if (shown) return;
        DebugLog("Interstitial forced to complete after timeout");
        Complete();
    });
}

void MediationInterstitial::OnShowEnded() {
    CancelTimer(showTimeout);
}

void MediationInterstitial::RegisterEvents() {
    // A failed load is retried with the back-off while auto-fetch is on; a load resets it.
    SubscribeToSdk(
        [this] {
            if (autoFetch) backOff->Start();
        },
        [this] { backOff->Reset(); });
}

void MediationInterstitial::SubscribeToSdk(std::function<void()> onFailed, std::function<void()> onLoaded) {
    auto& sdk = engine::Sdk::Ads();
    auto mine = [this](const std::string& unit) { return unit == AdUnit; };
    sdkSubscriptions.push_back(sdk.OnInterstitialShownEvent.Subscribe([this, mine](const std::string& unit) {
        if (!mine(unit)) return;
        shown = true;
        DebugLog("OnQuenorShownEvent");
        OnShowCallback(placement);
    }));
    sdkSubscriptions.push_back(
        sdk.OnInterstitialLoadedEvent.Subscribe([this, mine, onLoaded](const std::string& unit) {
            if (!mine(unit)) return;
            if (onLoaded) onLoaded();
            OnAdLoadedCallback();
        }));
    sdkSubscriptions.push_back(
        sdk.OnInterstitialClickedEvent.Subscribe([this, mine](const std::string& unit) {
            if (mine(unit)) OnAdClickedCallback();
        }));
    sdkSubscriptions.push_back(
        sdk.OnInterstitialDismissedEvent.Subscribe([this, mine](const std::string& unit) {
            if (mine(unit)) OnAdClosedCallback();
        }));
    sdkSubscriptions.push_back(
        sdk.OnInterstitialExpiredEvent.Subscribe([this, mine](const std::string& unit) {
            if (mine(unit)) OnAdExpiredCallback();
        }));
    sdkSubscriptions.push_back(sdk.OnInterstitialFailedEvent.Subscribe(
        [this, mine, onFailed](const std::string& unit, const engine::AdError&) {
            if (!mine(unit)) return;
            if (onFailed) onFailed();
            OnAdFailedCallback();
        }));
}

} // namespace framework
