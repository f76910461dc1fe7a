#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// One mediated ad network of the start configuration: its name and its settings, text to text.
struct MediatedNetwork {
    std::string name;
    std::map<std::string, std::string> configuration;
};

// What the game hands the mediation SDK when it starts it. Built by CreateConfiguration (from the
// SDK settings), then edited by the game before Initialize.
struct MediationConfiguration {
    std::string sdkKey; // secret: never logged or recorded in the clear
    std::string userId;
    std::string adUnitId;
    std::vector<MediatedNetwork> mediatedNetworks;
};

enum class ConsentDialogState { Unknown, Applies, DoesNotApply };
enum class GdprApplicability { NotDetermined, Yes, No };

// What the SDK reports with its ready notice.
struct MediationSdkConfiguration {
    bool isSuccessfullyInitialized = false;
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
    std::string countryCode;
};

enum class BannerPosition { TopCenter, Centered, BottomCenter };

struct BannerSize {
    int width = 320;
    int height = 50;
};

// Optional parts of a rewarded video request; the defaults are the SDK's "not given" values.
struct RewardedVideoOptions {
    std::vector<std::string> mediationSettings;
    std::string keywords;
    std::string userDataKeywords;
    double latitude = 99999.0;
    double longitude = 99999.0;
    std::string customerId;
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    float amount = 0.0f;
};

// One paid impression, as the SDK reports it for revenue tracking.
struct AdImpression {
    std::string adUnit;
    std::string adFormat; // "BANNER", "INTER" or "REWARDED"
    std::string networkName;
    std::string placement;
    std::string country;
    std::string currency;
    std::string precision;
    double revenue = 0.0;
    // The whole record as one JSON object text, which the game forwards unchanged.
    std::string jsonRepresentation;
};

// The ad mediation SDK: one SDK for banners, interstitials and rewarded videos over several networks.
// Requests answer through the notices below, each carrying the ad unit first and delivered to every
// listener (listeners ignore other units); notices come on later frames of the main thread, except
// OnImpressionTrackedEventBg, which the SDK raises on a background thread.
class IMediationAds {
public:
    virtual ~IMediationAds() = default;

    // Start.
    virtual MediationConfiguration CreateConfiguration() const = 0;
    virtual void Initialize(const MediationConfiguration& configuration) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void LoadBannerPlugins(const std::vector<std::string>& adUnits) = 0;
    virtual void LoadInterstitialPlugins(const std::vector<std::string>& adUnits) = 0;
    virtual void LoadRewardedPlugins(const std::vector<std::string>& adUnits) = 0;

    // Consent. The queries answer Unknown / NotDetermined / false until the SDK is ready.
    virtual ConsentDialogState GetConsentDialogState() const = 0;
    virtual bool ShouldShowConsentDialog() const = 0;
    virtual GdprApplicability GdprApplies() const = 0;
    virtual void GrantConsent() = 0;
    virtual void RevokeConsent() = 0;
    virtual bool HasUserConsent() const = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
    virtual bool IsAgeRestrictedUser() const = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    virtual bool IsDoNotSell() const = 0;

    // Banners. A requested banner is visible and refreshes itself until StopBannerAutoRefresh;
    // every (re)load raises OnBannerLoadedEvent again.
    virtual void RequestBanner(const std::string& adUnit, BannerPosition position, BannerSize maxSize,
                               const std::string& keywords, const std::string& userDataKeywords) = 0;
    virtual void DestroyBanner(const std::string& adUnit) = 0;
    virtual void RefreshBanner(const std::string& adUnit, const std::string& keywords,
                               const std::string& userDataKeywords) = 0;
    virtual void StartBannerAutoRefresh(const std::string& adUnit) = 0;
    virtual void StopBannerAutoRefresh(const std::string& adUnit) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void HideBanner(const std::string& adUnit) = 0;

    // Interstitials.
    virtual void RequestInterstitial(const std::string& adUnit, const std::string& keywords,
                                     const std::string& userDataKeywords) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnit) const = 0;
    virtual void ShowInterstitial(const std::string& adUnit, const std::string& placement = "") = 0;

    // Rewarded videos.
    virtual void RequestRewardedVideo(const std::string& adUnit,
                                      const RewardedVideoOptions& options = {}) = 0;
    virtual bool IsRewardedVideoReady(const std::string& adUnit) const = 0;
    virtual void ShowRewardedVideo(const std::string& adUnit, const std::string& customData = "") = 0;

    // Ready notice: the configuration's ad unit id and what the SDK found.
    Event<const std::string&, const MediationSdkConfiguration&> OnSdkInitializedEvent;

    Event<const std::string&, float> OnBannerLoadedEvent; // height
    Event<const std::string&, const AdError&> OnBannerFailedEvent;
    Event<const std::string&> OnBannerClickedEvent;

    Event<const std::string&> OnInterstitialLoadedEvent;
    Event<const std::string&, const AdError&> OnInterstitialFailedEvent;
    Event<const std::string&> OnInterstitialShownEvent;
    Event<const std::string&> OnInterstitialClickedEvent;
    Event<const std::string&> OnInterstitialDismissedEvent;
    Event<const std::string&> OnInterstitialExpiredEvent;
    Event<const std::string&, const AdError&> OnInterstitialFailedToDisplayEvent;

    Event<const std::string&> OnRewardedVideoLoadedEvent;
    Event<const std::string&, const AdError&> OnRewardedVideoFailedEvent;
    Event<const std::string&, const AdError&> OnRewardedVideoFailedToPlayEvent;
    Event<const std::string&> OnRewardedVideoExpiredEvent;
    Event<const std::string&> OnRewardedVideoShownEvent;
    Event<const std::string&> OnRewardedVideoClickedEvent;
    Event<const std::string&> OnRewardedVideoClosedEvent;
    Event<const std::string&> OnRewardedVideoLeavingApplicationEvent;
    Event<const std::string&, const AdReward&> OnRewardedVideoReceivedRewardEvent;

    // Main thread, once per paid impression (a shown full-screen ad, a loaded visible banner).
    Event<const std::string&, const AdImpression&> OnAdRevenuePaidEvent;
    // The same impression, raised on the SDK's background thread: handlers must hand their work to the
    // main thread (Timers::PostToMainThread) and touch nothing else.
    ConcurrentEvent<const std::string&, const AdImpression&> OnImpressionTrackedEventBg;
};

} // namespace engine
