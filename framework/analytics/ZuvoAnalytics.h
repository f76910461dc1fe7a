#pragma once

#include <string>
#include <vector>

#include "engine/platform/AnalyticsParameters.h"
#include "framework/analytics/ConversionValueHandler.h"
#include "framework/analytics/CustomDuration.h"
#include "framework/analytics/ProgressionData.h"
#include "framework/analytics/ReachLevelHandler.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

namespace framework {

// The one way the framework reports what the player and the ads do: level starts and ends become
// progression records with measured durations, ad events are counted and sent, and every named event
// goes to the social-events and the event-analytics backends. Main thread only, except
// OnImpressionTrackedEvent.
class ZuvoAnalytics {
public:
    static constexpr const char* Tag = "ZuvoFramework.ZuvoAnalytics";
    static constexpr const char* NewInstallSentKey = "NewInstallSentKey";

    ZuvoAnalytics() = default;
    virtual ~ZuvoAnalytics() = default;
    ZuvoAnalytics(const ZuvoAnalytics&) = delete;
    ZuvoAnalytics& operator=(const ZuvoAnalytics&) = delete;

    // Without a conversion-value handler the ad counters are skipped; without a reach-level handler no
    // milestones are sent; without settings no watch events are sent.
    void Construct(ZuvoFrameworkSettings& zuvoFrameworkSettings,
                   ConversionValueHandler* conversionValueHandler, ReachLevelHandler* reachLevelHandler);

    // Starts the social-events, progression-analytics and crash-report backends and sends "NewInstall"
    // once per install. `consent` is not read. Level attempts recorded before it are kept.
    virtual void Init(bool consent);
    // Starts the attribution SDK, then sends today's day milestones.
    void InitMMP();
    virtual void OnGameStarted(int levelIndex, const std::string& levelId, const std::string& status);
    virtual void OnGamePlayed(int levelIndex, const std::string& levelId, bool isSuccessful,
                              const std::string& status);
    virtual void SetABDetails(const std::string& keyValue);
    virtual void TrackProgression(const ProgressionData& progressionData);
    // Safe from the ad SDK's impression thread: touches no state here.
    virtual void OnImpressionTrackedEvent(const std::string& payload);
    virtual void OnBannerRefresh(bool isPlainMediation);
    virtual void OnInterstitialShown(const std::string& placement, bool isPlainMediation);
    virtual void OnRewardedShown(const std::string& placement);
    virtual void OnRewardedComplete(const std::string& placement, bool isPlainMediation);
    virtual void TrackEvent(const std::string& name, const engine::AnalyticsParameters& parameters);
    virtual void TrackEvent(const std::string& name);
    // Framework use only. A user property as one text (see EventAnalyticsWrapper::SetUserProperty).
    virtual void SetUserProperty(const std::string& text);
    // Framework use only. Switches event-analytics collection and progression-event submission.
    virtual void SetConsent(bool hasConsent);

    // Level attempts started and not yet ended, oldest first; at most one per level index and id.
    const std::vector<CustomDuration>& Durations() const { return _durations; }

private:
    // One more of that ad in its counter, and its watch event when it did not come through the plain
    // mediation wrapper.
    void CountAd(int (ConversionValueHandler::*count)() const, void (ConversionValueHandler::*setCount)(int),
                 ZuvoPlatformSpecificString ImpressionWatchDetails::*watchEventId, bool isPlainMediation);

    ZuvoFrameworkSettings* _zuvoFrameworkSettings = nullptr;
    ConversionValueHandler* _conversionValueHandler = nullptr;
    ReachLevelHandler* _reachLevelHandler = nullptr;
    // Exists from construction: a level may start before Init.
    std::vector<CustomDuration> _durations;
};

} // namespace framework
