#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/platform/AnalyticsParameters.h"
#include "framework/analytics/ProgressionData.h"

namespace framework {

class ZuvoFrameworkHandler;
class ZuvoFrameworkSettings;

// The static facade through which the game and the template reach the framework. It keeps no service of
// its own: each call looks up ZuvoFrameworkHandler::Instance and forwards to one of its services; with no
// handler at all a call does nothing (callbacks still get their one answer). It re-raises the ad
// service's availability and banner events and the handler's pause callback as static events. State and
// events live with the engine. Main thread only.
class ZuvoFramework {
public:
    // Adds the forwarders to the handler's ad service and pause callback; a second call for the same
    // handler and ad service adds nothing.
    static void Init();

    // Null when there is no handler.
    static ZuvoFrameworkSettings* Settings();

    static void OnGameStarted(int levelIndex, const std::string& levelId, const std::string& status);
    static void OnGamePlayed(int levelIndex, const std::string& levelId, bool isSuccessful,
                             const std::string& status, bool canShowAd);
    static void TrackProgression(ProgressionStatus progressionStatus, const std::string& statusValue,
                                 const std::string& progression01, int progression01IntValue,
                                 const std::string& progression01StringValue);
    static void TrackProgression(const ProgressionData& progressionData);
    static void TrackEvent(const std::string& eventName);
    static void TrackEvent(const std::string& eventName, const engine::AnalyticsParameters& parameters);

    static void ShowInterstitial(const std::string& placement, std::function<void()> onComplete);
    static void ForceToShowInterstitial(std::function<void()> onComplete);
    static bool HasInterstitial();
    static void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onComplete);
    static bool HasRewardedVideo();
    static void ShowBanner();
    // Tells the banner's listeners first (OnBannerFailed), and clears IsBannerLoaded so a backdrop made
    // afterwards stays hidden too.
    static void HideBanner();
    static void DestroyAds();
    static int GetSecondsSinceLastAd();
    static void TryToShowRating();
    static void ForceShowRating();
    // True unless the device reports the internet as not reachable.
    static bool HasInternetReachability();

    static bool IsBannerLoaded();
    static void SetIsBannerLoaded(bool value);
    static float BannerHeight();
    static void SetBannerHeight(float value);
    // Tester switches: rewarded videos succeed and interstitials complete without an ad.
    static bool IsRewardedSkipped();
    static void SetIsRewardedSkipped(bool value);
    static bool IsInterstitialSkipped();
    static void SetIsInterstitialSkipped(bool value);

    // Raised only when they have listeners.
    static engine::Event<bool>& OnRewardedAvailabilityChanged();
    static engine::Event<bool>& OnInterstitialAvailabilityChanged();
    static engine::Event<float>& OnBannerLoaded();
    static engine::Event<>& OnBannerFailed();
    static engine::Event<>& OnApplicationPaused();
    static engine::Event<>& OnApplicationResumed();
};

} // namespace framework
