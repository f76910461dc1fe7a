#include "framework/ads/RewardedVideoAd.h"

#include <utility>

#include "engine/core/Culture.h"
#include "engine/time/Time.h"
#include "framework/ads/AdSupport.h"
#include "framework/analytics/ZuvoAnalytics.h"

namespace framework {

RewardedVideoAd::RewardedVideoAd(ZuvoAnalytics& analytics, std::string mediation, std::string adUnit,
                                 bool autoFetch)
    : _zuvoAnalytics(analytics), adUnit(std::move(adUnit)), mediation(std::move(mediation)),
      autofetch(autoFetch) {
    DebugLog("Creating an rewarded video for ad unit " + this->adUnit);
    backoff = ExponentialBackoff::CreateExpBackoff([this] { Fetch(); }, "RewardedVideoAd");
}

RewardedVideoAd::~RewardedVideoAd() {
    life.MarkDead();
    CancelTimer(loadTimeout);
    CancelTimer(showTimeout);
}

void RewardedVideoAd::SetIsLoaded(bool value) {
    if (_isLoaded == value) return;
    _isLoaded = value;
    OnAvailabilityChanged(value);
}

void RewardedVideoAd::AutoFetch() {
    if (autofetch)
        Fetch();
    else
        DebugLog(AutoFetchDisabledText);
}

void RewardedVideoAd::Fetch() {
    DebugLog("Fetch");
    SetIsLoaded(false);
    isFetching = true;
    requestedTime = static_cast<float>(engine::Time::Elapsed());
    // A load the SDK never answers would otherwise hold every later fetch back.
    CancelTimer(loadTimeout);
    loadTimeout = CallWhileAlive(life, LoadAnswerTimeoutSeconds, [this] {
        loadTimeout = 0;
        if (isFetching) OnAdFailedCallback("no answer to the load request");
    });
}

void RewardedVideoAd::Show(const std::string& shownPlacement) {
    placement = shownPlacement;
    DebugLog("Show");
    SetIsLoaded(false);
    // A show that the SDK never reports on screen still ends, so the caller hears back once.
    CancelTimer(showTimeout);
    showTimeout = CallWhileAlive(life, ShowTimeoutSeconds, [this] {
        showTimeout = 0;
        DebugLog("Rewarded video forced to complete after timeout");
        Complete(false);
    });
}

void RewardedVideoAd::OnShowStarted() {
    CancelTimer(showTimeout);
}

void RewardedVideoAd::Destroy() {
    DebugLog("Destroy");
    CancelTimer(loadTimeout);
    CancelTimer(showTimeout);
    // A show in flight is answered now, unrewarded: its close and its time-out can no longer come.
    engine::Event<bool> pending = std::move(OnComplete);
    OnComplete = engine::Event<bool>();
    UnregisterEvents();
    pending(false);
}

void RewardedVideoAd::RegisterEvents() {
    DebugLog("RegisterEvents");
}

void RewardedVideoAd::UnregisterEvents() {
    DebugLog("UnregisterEvents");
    OnComplete.Clear();
    OnAdFailed.Clear();
    OnAvailabilityChanged.Clear();
    sdkSubscriptions.clear();
}

void RewardedVideoAd::Complete(bool rewarded) {
    CancelTimer(showTimeout);
    SetIsLoaded(false);
    // Taken out before the call: a callback may already ask for the next video.
    engine::Event<bool> callbacks = std::move(OnComplete);
    OnComplete = engine::Event<bool>();
    callbacks(rewarded);
    if (rewarded)
        _zuvoAnalytics.OnRewardedComplete(placement, IsPlainMediation());
    else
        AutoFetch();
}

void RewardedVideoAd::OnAdLoadedCallback() {
    CancelTimer(loadTimeout);
    adLoadedTime = static_cast<float>(engine::Time::Elapsed()) - requestedTime;
    DebugLog("OnAdLoadedCallback Load Time: " + engine::Format::Float(adLoadedTime));
    SetIsLoaded(true);
    backoff->Reset();
    isFetching = false;
}

void RewardedVideoAd::OnAdFailedCallback(const std::string& error) {
    CancelTimer(loadTimeout);
    DebugLog("OnAdFailedCallback, error: " + error);
    isFetching = false;
    if (autofetch) backoff->Start();
    OnAdFailed();
}

void RewardedVideoAd::OnAdFailedToPlayCallback(const std::string& error) {
    DebugLog("OnAdFailedToPlayCallback, error: " + error);
    Complete(false);
}

void RewardedVideoAd::OnAdExpiredCallback() {
    DebugLog("OnAdExpiredCallback");
    // An expired video can no longer be shown: stop offering it before fetching the next one.
    SetIsLoaded(false);
    AutoFetch();
}

void RewardedVideoAd::OnAdClosedCallback() {
    DebugLog("OnAdClosedCallback");
    Complete(false);
}

void RewardedVideoAd::OnAdReceivedRewardCallback() {
    DebugLog("OnAdReceivedRewardCallback");
    Complete(true);
}

void RewardedVideoAd::DebugLog(const std::string& message) const {
    AdUnitLog(TAG, mediation, adUnit, message);
}

} // namespace framework
