#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/time/Task.h"
#include "framework/ads/InterstitialAdDisplayConditions.h"

namespace framework {

class AdUnitDetails;
class BannerAd;
class IRatingService;
class RewardedVideoAd;
class ZuvoAnalytics;
class ZuvoFrameworkSettings;
class ZuvoInterstitialAd;
class ZuvoRemoteConfig;

// The framework's one entry point to advertising. It drives one banner, one interstitial and one
// rewarded wrapper; an ad kind whose unit is empty, or whose wrappers were destroyed, has no wrapper.
// Every show request's callback is called exactly once: at once on a refusal, or when the ad ends.
// Main thread only.
class AdService {
public:
    AdService(ZuvoFrameworkSettings& settings, ZuvoAnalytics& analytics, ZuvoRemoteConfig* remoteConfig,
              IRatingService* ratingService, const AdUnitDetails& adUnits, BannerAd* bannerAd,
              ZuvoInterstitialAd* interstitialAd, RewardedVideoAd* rewardedVideoAd);
    virtual ~AdService() = default;
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    virtual std::string TAG() const = 0;
    virtual void Init(std::function<void()> onInitCompleted) = 0;
    virtual bool ShouldShowConsent() = 0;
    virtual void SetConsent(bool consent) = 0;
    virtual engine::Task<> GameReadyToStart() = 0;
    virtual void ShowBanner();
    virtual void HideBanner();
    virtual void ShowInterstitial(const std::string& placement, std::function<void()> onComplete);
    virtual void ForceToShowInterstitial(std::function<void()> onComplete);
    virtual void ShowRewarded(const std::string& placement, std::function<void(bool)> onComplete);
    virtual bool IsBannerShowing() const;
    virtual bool HasInterstitial() const;
    virtual bool HasRewardedVideo() const;
    virtual int GetSecondsSinceLastAd() const;

    void DestroyAds();
    void OnGameStarted();
    void OnGamePlayed();

    ZuvoAnalytics& Analytics() const { return zuvoAnalytics; }
    ZuvoRemoteConfig* RemoteConfig() const { return remoteConfig; }
    IRatingService* RatingService() const { return ratingService; }
    ZuvoFrameworkSettings& Settings() const { return settings; }
    bool IsSdkInitialized() const { return isSdkInitialized; }
    // Null until the first Init.
    const InterstitialAdDisplayConditions* DisplayConditions() const {
        return interstitialAdDisplayConditions.get();
    }
    // The consent last applied to the SDK, if any.
    std::optional<bool> AppliedConsent() const { return appliedConsent; }

    // Connected by the start-up to its pause notice; no operation of the service raises them.
    engine::Event<bool> OnInterstitialShown;
    engine::Event<bool> OnRewardedShown;
    // Handed to the wrappers once the SDK is ready: only the listeners present then are ever called.
    engine::Event<bool> OnRewardedAvailabilityChanged;
    engine::Event<bool> OnInterstitialAvailabilityChanged;
    engine::Event<float> OnBannerLoaded;
    engine::Event<> OnBannerFailed;
    // Raised each time a consent answer reaches the SDK.
    engine::Event<bool> OnConsentApplied;

protected:
    virtual void OnInitialized() = 0;
    void DebugLog(const std::string& message) const;

    // The wrapper of a kind when it is wired: its unit is set and DestroyAds has not run.
    BannerAd* Banner() const;
    ZuvoInterstitialAd* Interstitial() const;
    RewardedVideoAd* Rewarded() const;

    std::function<void()> onInitCompleted;
    const AdUnitDetails& _adUnitDetails;
    bool isSdkInitialized = false;
    bool bannerShown = false;
    // A banner asked for before the SDK was ready, shown once it is.
    bool bannerPending = false;
    // A consent answer given before the SDK was ready, applied once it is.
    std::optional<bool> pendingConsent;
    std::optional<bool> appliedConsent;
    bool adsDestroyed = false;
    BannerAd* bannerAd;
    ZuvoInterstitialAd* interstitialAd;
    RewardedVideoAd* rewardedVideoAd;
    // Shared only so that show callbacks outliving the service can tell that it is gone.
    std::shared_ptr<InterstitialAdDisplayConditions> interstitialAdDisplayConditions;
    std::optional<engine::DateTime> lastAdShowTime;

private:
    // A refused interstitial: the rating service hears that the moment is free, then the caller.
    void RefuseInterstitial(const std::function<void()>& onComplete);
    void AddInterstitialCallbacks(std::function<void()> onComplete);

    ZuvoFrameworkSettings& settings;
    ZuvoAnalytics& zuvoAnalytics;
    ZuvoRemoteConfig* remoteConfig;
    IRatingService* ratingService;
};

} // namespace framework
