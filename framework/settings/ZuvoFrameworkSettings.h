#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/NamedObject.h"
#include "engine/scene/Prefab.h"
#include "framework/settings/GameKeysData.h"
#include "framework/settings/SettingsField.h"
#include "framework/settings/ZuvoFrameworkSettingsRecords.h"
#include "framework/startup/TextAsset.h"
#include "framework/startup/ZuvoLog.h"
#include "framework/startup/ZuvoPlatformValues.h"

namespace engine {
class Sprite;
}

namespace framework {

class ZuvoFrameworkSettings;
ZuvoFrameworkSettings MakeShippedFrameworkSettings();

// The one data asset that configures the framework. The fields are in declaration order, which is the
// order of Fields() and of the remote-configuration passes; member initialisers are the constructor
// defaults, and MakeShippedFrameworkSettings() adds the shipped asset data.
class ZuvoFrameworkSettings : public engine::NamedObject {
public:
    static constexpr const char* ResourceName = "ZuvoFrameworkSettings";

    ZuvoFrameworkSettings() : NamedObject(ResourceName) {}

    // The table that stands in for reflection: every field, in declaration order.
    static const std::vector<SettingsField>& Fields();
    // Null when no field has that name / remote key.
    static const SettingsField* FindField(const std::string& name);
    static const SettingsField* FindRemoteField(const std::string& remoteKey);

    // Every field's JSON form keyed by field name; secrets are taken out unless asked for.
    nlohmann::json ToJson(bool includeSecrets = false) const;
    // Overwrites the fields present in the object; fields missing keep their values, and so do secret
    // fields when absent. All or nothing: on a value of the wrong type nothing changes, false is
    // returned and `error` (if given) names the field.
    bool FromJson(const nlohmann::json& json, std::string* error = nullptr);

    // Accessors.
    const std::string& ActiveGameSetup() const { return activeGameSetup; }
    bool HasAdOnGameSceneReload() const { return hasAdOnGameSceneReload; }
    bool HasAdInFirstLevel() const { return hasAdInFirstLevel; }
    bool HasAdOnLevelComplete() const { return hasAdOnLevelComplete; }
    bool HasAdOnMiniGameComplete() const { return hasAdOnMiniGameComplete; }
    bool HasAdOnStepComplete() const { return hasAdOnStepComplete; }
    float TimeBeforeFirstInterstitial() const { return timeBeforeFirstInterstitial; }
    float InterstitialFrequency() const { return interstitialFrequency; }
    int MaxGameCountForInterstitial() const { return maxGameCountForInterstitial; }
    float DelayBetweenRewardedVideoAndInterstitial() const {
        return delayBetweenRewardedVideoAndInterstitial;
    }
    int LevelsBeforeFirstInterstitial() const { return levelsBeforeFirstInterstitial; }
    bool IsAdsEnabled() const { return isAdsEnabled; }
    ImpressionWatchDetails ImpressionWatch() const { return impressionWatch; }
    bool ShouldShowTracking() const { return shouldShowTrackingNew; }
    bool IsAppTrackingStartsNative() const { return isAppTrackingStartsNativeNew; }
    const std::string& AppTrackingOkButton() const { return appTrackingOkButton; }
    const std::string& AppTrackingTermsButton() const { return appTrackingTermsButton; }
    bool IsNotificationEnabled() const { return isNotificationEnabled; }
    const std::string& AppleStoreIdForRating() const { return appleStoreIdForRating; }
    int FirstRatingThreshold() const { return firstRatingThreshold; }
    int AppRaterPostponeCooldownInSeconds() const { return appRaterPostponeCooldownInSeconds; }
    int AppRaterMinimumNumberOfGamesPlayed() const { return appRaterMinimumNumberOfGamesPlayed; }
    bool IsAppRaterEnabled() const { return isAppRaterEnabled; }
    const std::string& LatestAppVersion() const { return latestAppVersion; }
    // The loading screen is always this opaque colour; BackgroundColor is not read.
    engine::Color LoadingScreenBackground() const { return engine::Color(0.14f, 0.13f, 0.13f, 1.0f); }
    bool ShowLogo() const { return false; }
    const engine::Ref<TextAsset>& CsvFile() const { return csvFile; }

    void SetCsvFile(engine::Ref<TextAsset> file) { csvFile = std::move(file); }

    // Writes the engine debug line "SetReachLevel", then replaces AttributionKeys.ReachLevelEvents.
    void SetReachLevelEvents(const ReachLevelEventsData& data);

    // Editor actions, never called by the game. ParseFromCsv imports the ad units, network ids, pre-bid,
    // analytics, attribution and mobile-ads keys from the keys sheet in csvFile; without a sheet it logs
    // "CSV File is null." and changes nothing. Validate logs the validation report and returns whether the
    // public members pass their checks.
    void ParseFromCsv();
    bool Validate() const;

    // The parser methods in declaration order: each is handed every row of the sheet.
    using ParserMethod = void (ZuvoFrameworkSettings::*)(const std::vector<GameKeysData>&);
    static const std::vector<ParserMethod>& ParserMethods();

private:
    void ParseMediationKeys(const std::vector<GameKeysData>& rows);
    void ParseAnalytics(const std::vector<GameKeysData>& rows);
    void ParseMobileAdsKeys(const std::vector<GameKeysData>& rows);

public:
    // Fields, in declaration order.
private:
    std::string activeGameSetup = "default";
    bool hasAdOnGameSceneReload = true;
    bool hasAdInFirstLevel = false;
    bool hasAdOnLevelComplete = false;
    bool hasAdOnMiniGameComplete = false;
    bool hasAdOnStepComplete = true;

public:
    ::framework::AdUnitDetails AdUnitDetails;
    ::framework::AdUnitDetails TestAdUnitDetails;
    ZuvoPlatformSpecificString AlphaNetworkAppId;
    ZuvoPlatformSpecificString BetaNetworkAppId;
    ZuvoPlatformSpecificString GammaNetworkAppId;
    std::string GammaNetworkAppKey; // secret
    std::string DeltaNetworkSdkKey; // secret
    ZuvoPlatformSpecificString EpsilonNetworkAppId;
    ZuvoPlatformSpecificString ZetaNetworkAppId;
    ZuvoPlatformSpecificString EtaNetworkAppId;
    ZuvoPlatformSpecificString EtaNetworkAppSignature; // secret
    ::framework::PrebidKeys PrebidKeys;
    ZuvoPlatformSpecificString ThetaNetworkAppId;
    ZuvoPlatformSpecificString IotaNetworkAppId;
    ZuvoPlatformSpecificString KappaNetworkDistributionId;
    ZuvoPlatformSpecificString KappaNetworkUserId;
    std::string LambdaNetworkAccountId;

private:
    float timeBeforeFirstInterstitial = 10.0f;
    float interstitialFrequency = 30.0f;
    int maxGameCountForInterstitial = 3;
    float delayBetweenRewardedVideoAndInterstitial = 5.0f;
    int levelsBeforeFirstInterstitial = 3;
    bool isAdsEnabled = true;

public:
    ::framework::AnalyticsSdkKeys AnalyticsSdkKeys; // SecretKey is a secret
    std::string SocialEventsAppId;
    ::framework::AttributionKeys AttributionKeys; // AppToken is a secret

private:
    ImpressionWatchDetails impressionWatch;
    bool shouldShowTrackingNew = true;
    bool isAppTrackingStartsNativeNew = true;
    std::string appTrackingOkButton = "OK";
    std::string appTrackingTermsButton = "Terms & Use";

public:
    std::vector<NotificationText> NotificationTexts;

private:
    bool isNotificationEnabled = false;
    std::string appleStoreIdForRating;
    int firstRatingThreshold = 1;
    int appRaterPostponeCooldownInSeconds = 86400;
    int appRaterMinimumNumberOfGamesPlayed = 5;
    bool isAppRaterEnabled = true;

public:
    std::vector<ConfigDetails> DebugOverrideValues;
    std::string SceneToLoadOnReady;
    engine::Prefab IntroTemplate;
    engine::Color BackgroundColor{0.14f, 0.13f, 0.13f, 0.69f};
    engine::Color FillerColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string AppleStoreId;
    ZuvoPlatformSpecificString MobileAdsApplicationIdentifier;

private:
    std::string latestAppVersion = "0.0.0";

public:
    engine::Ref<engine::Sprite> LogoSprite;
    engine::Ref<engine::Sprite> CompanySprite;
    ZuvoLogLevel LogLevel = ZuvoLogLevel::DEBUG;

private:
    engine::Ref<TextAsset> csvFile;

    friend struct ZuvoFrameworkSettingsFieldTable;
    friend ZuvoFrameworkSettings MakeShippedFrameworkSettings();
};

// The shipped asset: constructor defaults plus the asset data (placeholder keys and ids, the scene to
// load, notification texts, the reach-level and reach-day lists).
ZuvoFrameworkSettings MakeShippedFrameworkSettings();
// Registers the shipped asset with engine::Resources under "ZuvoFrameworkSettings" (per engine).
void RegisterFrameworkSettingsResource();

} // namespace framework
