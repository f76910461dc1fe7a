#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/time/Timers.h"
#include "framework/ads/ExponentialBackoff.h"

namespace framework {

class ZuvoAnalytics;

// One rewarded-video ad unit: at most one load outstanding, retries with a back-off, and one completion
// per show that says whether the reward was granted.
class RewardedVideoAd {
public:
    static constexpr const char* TAG = "RewardedVideoAd";
    // A load or a show that the SDK leaves unanswered this long (game seconds) counts as failed.
    static constexpr double LoadAnswerTimeoutSeconds = 30.0;
    static constexpr double ShowTimeoutSeconds = 5.0;

    RewardedVideoAd(ZuvoAnalytics& analytics, std::string mediation, std::string adUnit, bool autoFetch);
    virtual ~RewardedVideoAd();
    RewardedVideoAd(const RewardedVideoAd&) = delete;
    RewardedVideoAd& operator=(const RewardedVideoAd&) = delete;

    virtual void Show(const std::string& placement);
    virtual bool IsLoaded() const { return _isLoaded; }

    void AutoFetch();
    void Destroy();

    engine::Event<bool> OnComplete; // true when the reward was granted; cleared after the call
    engine::Event<> OnAdFailed;
    engine::Event<bool> OnAvailabilityChanged;

    const std::string& AdUnit() const { return adUnit; }
    bool IsFetching() const { return isFetching; }
    float AdLoadedTime() const { return adLoadedTime; }

protected:
    virtual void Fetch();
    virtual void RegisterEvents();
    virtual void UnregisterEvents();

    void Complete(bool rewarded);
    void OnAdLoadedCallback();
    void OnAdFailedCallback(const std::string& error);
    void OnAdFailedToPlayCallback(const std::string& error);
    void OnAdExpiredCallback();
    void OnAdClosedCallback();
    void OnAdReceivedRewardCallback();
    // The SDK said the video is on screen: the show needs no time-out any more.
    void OnShowStarted();
    void DebugLog(const std::string& message) const;
    // Whether this object is the plain mediation wrapper itself, not a class derived from it.
    virtual bool IsPlainMediation() const { return false; }
    void SetIsLoaded(bool value);

    ZuvoAnalytics& _zuvoAnalytics;
    std::string adUnit;
    std::string mediation;
    bool autofetch;
    bool isFetching = false;
    std::string placement;
    std::unique_ptr<ExpBackoff> backoff;
    float requestedTime = 0.0f;
    float adLoadedTime = 0.0f;
    std::vector<engine::Subscription> sdkSubscriptions;

private:
    bool _isLoaded = false;
    engine::TimerId loadTimeout = 0;
    engine::TimerId showTimeout = 0;
    engine::LifeOwner life;
};

} // namespace framework
