#pragma once

namespace engine {

struct SdkSettings;
class IMediationAds;
class IPrebidAds;
class IRemoteConfigService;
class IPushMessaging;
class IStoreRatingPrompt;
class IInAppBrowser;
class ISystemBrowser;
class IClipboard;
class SimulatedMediationAds;
class SimulatedPrebidAds;
class SimulatedRemoteConfig;
class SimulatedPushMessaging;
class SimulatedStoreRatingPrompt;
class SimulatedInAppBrowser;
class SimulatedSystemBrowser;
class SimulatedClipboard;

// The outside SDKs of the current engine. Each is made on first use and lives as long as the engine, so
// a new Engine starts every service afresh. Main thread only (the clipboard itself may then be used from
// any thread).
//
// The game codes against the interfaces; tests and tools reach the simulations to script answers and read
// what was called.
class Sdk {
public:
    static SdkSettings& Settings();

    static IMediationAds& Ads();
    static IPrebidAds& Prebid();
    static IRemoteConfigService& RemoteConfig();
    static IPushMessaging& PushMessaging();
    static IStoreRatingPrompt& RatingPrompt();
    static IInAppBrowser& InAppBrowser();
    static ISystemBrowser& SystemBrowser();
    static IClipboard& Clipboard();

    static SimulatedMediationAds& SimulatedAds();
    static SimulatedPrebidAds& SimulatedPrebid();
    static SimulatedRemoteConfig& SimulatedRemoteConfigService();
    static SimulatedPushMessaging& SimulatedPush();
    static SimulatedStoreRatingPrompt& SimulatedRatingPrompt();
    static SimulatedInAppBrowser& SimulatedInAppBrowserService();
    static SimulatedSystemBrowser& SimulatedSystemBrowserService();
    static SimulatedClipboard& SimulatedClipboardService();
};

} // namespace engine
