/*
 * Starts the mediation SDK and, once it reports ready, connects the ad wrappers, impression
 * tracking and any consent or banner request that had to wait. Init subscribes and starts the SDK;
 * the ready notice leads through OnSdkInitialized to OnInitialized, which does the wiring.
 * CompleteTimeout is started from both Init and OnInitialized, so the caller's callback runs once,
 * at readiness or at the time-out. Impressions arrive on another thread and touch only the shared
 * ImpressionTarget under its mutex; the service's other state has no lock and must stay off that
 * thread.
 */
#include "framework/ads/MediationHandler.h"

#include "engine/core/Log.h"
#include "engine/platform/Sdk.h"
#include "engine/scene/Find.h"
#include "framework/ads/BannerAd.h"
#include "framework/ads/RewardedVideoAd.h"
#include "framework/ads/ZuvoFrameworkAdUnitSetter.h"
#include "framework/ads/ZuvoInterstitialAd.h"
#include "framework/analytics/ZuvoAnalytics.h"

namespace framework {

// The impression lambda holds its own shared pointer to the target, so a late notice still finds a
// valid mutex and a null analytics pointer.
MediationHandler::~MediationHandler() {
    lifetime.Cancel();
    std::lock_guard lock(impressionTarget->mutex);
    impressionTarget->analytics = nullptr;
}

void MediationHandler::Init(std::function<void()> callback) {
    onInitCompleted = std::move(callback);
    CompleteTimeout(InitTimeoutSeconds).Forget();
    if (!interstitialAdDisplayConditions)
        interstitialAdDisplayConditions = std::make_shared<InterstitialAdDisplayConditions>(Settings());
    engine::IMediationAds& sdk = engine::Sdk::Ads();
    if (!readySubscription)
        readySubscription = sdk.OnSdkInitializedEvent.Subscribe(
            [this](const std::string& adUnit, const engine::MediationSdkConfiguration& configuration) {
                OnSdkInitialized(adUnit, configuration);
            });
    engine::MediationConfiguration configuration = sdk.CreateConfiguration();
    // The SDK manager hands its start configuration to the setters on its object before the start.
    for (ZuvoFrameworkAdUnitSetter* setter : engine::FindObjectsOfType<ZuvoFrameworkAdUnitSetter>())
        setter->OnSdkConfiguration(configuration);
    // Comes last: the ready subscription and the setters' changes must be in place before the SDK
    // starts.
    sdk.Initialize(configuration);
}

engine::Task<> MediationHandler::CompleteTimeout(double seconds) {
    co_await engine::Delay(seconds, false, lifetime.Token());
    // The first run to get here wins. If the SDK is ready after 2 s, the zero-second run started
    // by OnInitialized completes, and the 8 s run later finds the flag set and only logs.
    if (completedReturned) {
        engine::Log::Debug("Completed by Timeout but Game is already fetched!");
        co_return;
    }
    engine::Log::Debug("Completed by Timeout!");
    completedReturned = true;
    // A moved-from std::function is left in an unspecified state, hence the explicit null on the
    // member.
    std::function<void()> callback = std::move(onInitCompleted);
    onInitCompleted = nullptr;
    if (callback) callback();
}

void MediationHandler::OnSdkInitialized(const std::string&, const engine::MediationSdkConfiguration&) {
    // The SDK may report ready more than once; the wiring is done once.
    if (isSdkInitialized) {
        DebugLog("The ad SDK reported ready again; already initialized.");
        return;
    }
    OnInitialized();
}

void MediationHandler::OnInitialized() {
    isSdkInitialized = true;
    engine::IMediationAds& sdk = engine::Sdk::Ads();
    sdk.LoadBannerPlugins({_adUnitDetails.BannerAdUnit.Value()});
    sdk.LoadRewardedPlugins({_adUnitDetails.RewardedVideoAdUnit.Value()});
    sdk.LoadInterstitialPlugins({_adUnitDetails.InterstitialAdUnit.Value()});
    {
        std::lock_guard lock(impressionTarget->mutex);
        // Set before subscribing, so the first impression already finds the router.
        impressionTarget->analytics = &Analytics();
    }
    impressionSubscription = sdk.OnImpressionTrackedEventBg.Subscribe(
        [target = impressionTarget](const std::string&, const engine::AdImpression& impression) {
            OnImpressionTrackedEventBg(*target, impression);
        });
    // Only the listeners present now are handed on.
    if (RewardedVideoAd* rewarded = Rewarded())
        OnRewardedAvailabilityChanged.CopyTo(rewarded->OnAvailabilityChanged);
    if (BannerAd* banner = Banner()) {
        OnBannerLoaded.CopyTo(banner->OnAdShown);
        OnBannerFailed.CopyTo(banner->OnAdFailed);
    }
    if (ZuvoInterstitialAd* interstitial = Interstitial())
        OnInterstitialAvailabilityChanged.CopyTo(interstitial->OnAvailabilityChanged);
    CompleteTimeout(0).Forget();
    // Requests made while the SDK was starting take effect now.
    if (pendingConsent) {
        bool consent = *pendingConsent;
        pendingConsent.reset();
        ApplyConsent(consent);
    }
    if (bannerPending) {
        bannerPending = false;
        ShowBanner();
    }
}

void MediationHandler::OnImpressionTrackedEventBg(ImpressionTarget& target,
                                                  const engine::AdImpression& impression) {
    // Runs on the SDK's thread: reads nothing of the service, only hands the record to the router.
    std::lock_guard lock(target.mutex);
    if (target.analytics) target.analytics->OnImpressionTrackedEvent(impression.jsonRepresentation);
}

bool MediationHandler::ShouldShowConsent() {
    engine::IMediationAds& sdk = engine::Sdk::Ads();
    return sdk.ShouldShowConsentDialog() && sdk.GdprApplies() == engine::GdprApplicability::Yes;
}

void MediationHandler::SetConsent(bool consent) {
    if (!isSdkInitialized) {
        // Only the latest choice is kept: true followed by false before readiness applies just the
        // revocation.
        pendingConsent = consent;
        return;
    }
    ApplyConsent(consent);
}

void MediationHandler::ApplyConsent(bool consent) {
    if (consent)
        engine::Sdk::Ads().GrantConsent();
    else
        engine::Sdk::Ads().RevokeConsent();
    // Stored before the event is raised, so listeners run with the new value in place.
    appliedConsent = consent;
    OnConsentApplied(consent);
}

// The waits run one after the other: with both wrappers present the interstitial is fetched after
// 1 s and the rewarded video after 4 s; without an interstitial the rewarded video comes after 3
// s. Each wrapper is looked up again after its wait instead of being held across it.
engine::Task<> MediationHandler::GameReadyToStart() {
    engine::CancellationToken token = lifetime.Token();
    if (Banner()) ShowBanner();
    if (Interstitial()) {
        co_await engine::Delay(1.0, false, token);
        if (ZuvoInterstitialAd* interstitial = Interstitial()) interstitial->AutoFetch();
    }
    if (Rewarded()) {
        co_await engine::Delay(3.0, false, token);
        if (RewardedVideoAd* rewarded = Rewarded()) rewarded->AutoFetch();
    }
}

} // namespace framework
