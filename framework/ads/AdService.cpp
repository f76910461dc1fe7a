/*
 * Guards the ad wrappers behind one set of checks. A show request passes its checks in order,
 * hooks its callbacks onto the wrapper's completion event and only then calls Show; a refused one
 * answers its caller at once. When the ad ends, those callbacks update the display rules, which
 * decide on later interstitials. The init flag and the rules are protected state for a derived
 * class to fill: until then a banner request is remembered, while interstitial and rewarded
 * requests are refused.
 */
#include "framework/ads/AdService.h"

#include <cstdint>
#include <limits>

#include "framework/ads/BannerAd.h"
#include "framework/ads/RewardedVideoAd.h"
#include "framework/ads/ZuvoInterstitialAd.h"
#include "framework/rating/IRatingService.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "framework/startup/ZuvoLog.h"

namespace framework {

namespace {

const char* const NotStartedText = "Ads are not started yet.";

} // namespace

// The unit details are kept by reference and the wrappers as plain pointers that are not deleted
// here, so all of them must outlive the service.
AdService::AdService(ZuvoFrameworkSettings& settings, ZuvoAnalytics& analytics,
                     ZuvoRemoteConfig* remoteConfig, IRatingService* ratingService,
                     const AdUnitDetails& adUnits, BannerAd* bannerAd, ZuvoInterstitialAd* interstitialAd,
                     RewardedVideoAd* rewardedVideoAd)
    : _adUnitDetails(adUnits), bannerAd(bannerAd), interstitialAd(interstitialAd),
      rewardedVideoAd(rewardedVideoAd), settings(settings), zuvoAnalytics(analytics),
      remoteConfig(remoteConfig), ratingService(ratingService) {}

void AdService::DebugLog(const std::string& message) const {
    ZuvoLog::Log(TAG(), message);
}

// The methods below reach the banner through this check instead of bannerAd, so an empty unit and
// destroyed ads both look like a missing wrapper. The unit is read again at each call, and callers
// must test for null.
BannerAd* AdService::Banner() const {
    return adsDestroyed || _adUnitDetails.BannerAdUnit.Value().empty() ? nullptr : bannerAd;
}

ZuvoInterstitialAd* AdService::Interstitial() const {
    return adsDestroyed || _adUnitDetails.InterstitialAdUnit.Value().empty() ? nullptr : interstitialAd;
}

RewardedVideoAd* AdService::Rewarded() const {
    return adsDestroyed || _adUnitDetails.RewardedVideoAdUnit.Value().empty() ? nullptr : rewardedVideoAd;
}

// The order of checks matters: with ads disabled nothing is left pending, and before the SDK is
// ready the request is stored without looking at the ad unit.
void AdService::ShowBanner() {
    if (!settings.IsAdsEnabled()) return;
    if (!isSdkInitialized) {
        DebugLog("Banner will show after " + TAG() + "  init");
        // Only a flag is kept, so several early requests leave one pending banner, and an early
        // HideBanner cancels them together.
        bannerPending = true;
        return;
    }
    BannerAd* banner = Banner();
    if (!banner) {
        DebugLog("No registered banner ad unit.");
        return;
    }
    if (bannerShown) {
        DebugLog("Banner is already showing");
        return;
    }
    // Set before the wrapper runs, so IsBannerShowing is already true inside Show and a repeated
    // request stops at the check above.
    bannerShown = true;
    DebugLog("Showing banner ...");
    banner->Show();
}

// Does not ask IsAdsEnabled, so a banner that is up can still be taken down after ads are switched
// off.
void AdService::HideBanner() {
    if (!isSdkInitialized) {
        DebugLog("Banner will no longer show after " + TAG() + " init");
        bannerPending = false;
        return;
    }
    BannerAd* banner = Banner();
    if (!banner) {
        DebugLog("No registered banner ad unit.");
        return;
    }
    if (!bannerShown) {
        DebugLog("Banner is not displayed");
        return;
    }
    bannerShown = false;
    DebugLog("Hiding banner ...");
    banner->Hide();
}

void AdService::RefuseInterstitial(const std::function<void()>& onComplete) {
    if (ratingService) ratingService->OnReadyToShowRating(true);
    if (onComplete) onComplete();
}

// Expects that the caller has found the wrapper present and loaded and the rules created; the
// wrapper is used here without a null check.
void AdService::AddInterstitialCallbacks(std::function<void()> onComplete) {
    ZuvoInterstitialAd* interstitial = Interstitial();
    // The wrapper may end the show after this service is gone: the rules are then left alone.
    interstitial->OnComplete.Add([rules = std::weak_ptr(interstitialAdDisplayConditions)] {
        if (auto live = rules.lock()) live->InterstitialDisplayed();
    });
    // Added after the rules' own listener; an empty callback is left out because calling an empty
    // std::function throws.
    if (onComplete) interstitial->OnComplete.Add(std::move(onComplete));
}

// Each failed check leaves through RefuseInterstitial, so the caller's flow goes on without an ad.
// The rules are asked before the load state, so a log line about a missing load means that pacing
// would have allowed the ad.
void AdService::ShowInterstitial(const std::string& placement, std::function<void()> onComplete) {
    if (!settings.IsAdsEnabled()) return RefuseInterstitial(onComplete);
    ZuvoInterstitialAd* interstitial = Interstitial();
    if (!interstitial) {
        DebugLog("No registered interstitial ad unit.");
        return RefuseInterstitial(onComplete);
    }
    if (!interstitialAdDisplayConditions) {
        DebugLog(NotStartedText);
        return RefuseInterstitial(onComplete);
    }
    if (!interstitialAdDisplayConditions->AreConditionsMet()) {
        DebugLog("Interstitial ad display conditions are not met.");
        return RefuseInterstitial(onComplete);
    }
    if (!interstitial->IsLoaded()) {
        DebugLog("Interstitial ad is not loaded yet.");
        return RefuseInterstitial(onComplete);
    }
    DebugLog("Displaying an interstitial ad ...");
    // The listeners must be in place before Show, or a show that ends inside that call would miss
    // them. onComplete is moved away here and must not be used afterwards.
    AddInterstitialCallbacks(std::move(onComplete));
    if (ratingService) ratingService->OnReadyToShowRating(false);
    interstitial->Show(placement);
    lastAdShowTime = engine::DateTime::UtcNow();
}

// Skips the ads setting, the pacing rules and the rating service, but still needs a wired, loaded
// wrapper and existing rules. The finished show counts for pacing like any other, since the same
// callbacks are added.
void AdService::ForceToShowInterstitial(std::function<void()> onComplete) {
    ZuvoInterstitialAd* interstitial = Interstitial();
    if (!interstitial) {
        DebugLog("No registered interstitial ad unit.");
    } else if (!interstitialAdDisplayConditions) {
        DebugLog(NotStartedText);
    } else if (!interstitial->IsLoaded()) {
        DebugLog("Interstitial ad is not loaded yet.");
    } else {
        DebugLog("Displaying an interstitial ad ...");
        AddInterstitialCallbacks(std::move(onComplete));
        interstitial->Show("");
        return;
    }
    // Reached only by the refusals: the successful branch has moved the callback away and
    // returned.
    if (onComplete) onComplete();
}

// Neither the ads setting nor the pacing rules can refuse a rewarded video. A refusal reports
// false, the same answer as a video that was not completed, so no reward should hang on the call
// alone.
void AdService::ShowRewarded(const std::string& placement, std::function<void(bool)> onComplete) {
    RewardedVideoAd* rewarded = Rewarded();
    if (!rewarded) {
        DebugLog("No registered rewarded video ad unit.");
    } else if (!interstitialAdDisplayConditions) {
        DebugLog(NotStartedText);
    } else if (!rewarded->IsLoaded()) {
        DebugLog("Rewarded video ad is not loaded yet.");
    } else {
        DebugLog("Displaying a rewarded video ad ...");
        // The weak pointer lets a video that ends after the service is gone skip the rules; the
        // completed flag decides whether they hold back the next interstitial.
        rewarded->OnComplete.Add([rules = std::weak_ptr(interstitialAdDisplayConditions)](bool completed) {
            if (auto live = rules.lock()) live->RewardedVideoDisplayed(completed);
        });
        if (onComplete) rewarded->OnComplete.Add(std::move(onComplete));
        rewarded->Show(placement);
        lastAdShowTime = engine::DateTime::UtcNow();
        return;
    }
    if (onComplete) onComplete(false);
}

bool AdService::IsBannerShowing() const {
    return bannerShown;
}

bool AdService::HasInterstitial() const {
    ZuvoInterstitialAd* interstitial = Interstitial();
    return interstitial && interstitial->IsLoaded();
}

bool AdService::HasRewardedVideo() const {
    RewardedVideoAd* rewarded = Rewarded();
    return rewarded && rewarded->IsLoaded();
}

// With no ad stamped yet the answer is the largest int, so a test for "at least N seconds" passes.
// Fractions are cut off: 59.9 gives 59. The UTC clock can be set back, so the result may be
// negative.
int AdService::GetSecondsSinceLastAd() const {
    constexpr int most = std::numeric_limits<int>::max();
    if (!lastAdShowTime) return most;
    double seconds = (engine::DateTime::UtcNow() - *lastAdShowTime).TotalSeconds();
    // Converting a double outside the int range is undefined in C++, so both ends are clamped
    // before the cast.
    if (seconds >= most) return most;
    if (seconds <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(seconds);
}

void AdService::DestroyAds() {
    // The wrappers must be fetched before adsDestroyed is set, because the accessors return null
    // from then on. That also makes a second call harmless to them.
    if (BannerAd* banner = Banner()) banner->Destroy();
    if (ZuvoInterstitialAd* interstitial = Interstitial()) interstitial->Destroy();
    if (RewardedVideoAd* rewarded = Rewarded()) rewarded->Destroy();
    adsDestroyed = true;
    bannerShown = false;
    bannerPending = false;
}

void AdService::OnGameStarted() {
    if (interstitialAdDisplayConditions) interstitialAdDisplayConditions->GameStarted();
}

void AdService::OnGamePlayed() {
    if (interstitialAdDisplayConditions) interstitialAdDisplayConditions->GamePlayed();
}

} // namespace framework
