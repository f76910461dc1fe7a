/*
 * Maps each SDK accessor to an object held by the current engine. The interface accessors go
 * through the Simulated ones, which ask the engine for the concrete type, so the game and a test
 * reach the same instance: a change made through SimulatedAds() is seen through Ads(). Nothing is
 * cached here, so each call follows whichever engine is current.
 */
#include "engine/platform/Sdk.h"

#include "engine/platform/SdkSettings.h"
#include "engine/platform/SimulatedClipboard.h"
#include "engine/platform/SimulatedInAppBrowser.h"
#include "engine/platform/SimulatedMediationAds.h"
#include "engine/platform/SimulatedPrebidAds.h"
#include "engine/platform/SimulatedPushMessaging.h"
#include "engine/platform/SimulatedRemoteConfig.h"
#include "engine/platform/SimulatedStoreRatingPrompt.h"
#include "engine/platform/SimulatedSystemBrowser.h"
#include "engine/runtime/Engine.h"

namespace engine {

SdkSettings& Sdk::Settings() {
    return Engine::Current().Get<SdkSettings>();
}

// Converting to the interface needs the full simulated type, which is why the simulation headers
// are included here while Sdk.h only forward-declares the classes.
IMediationAds& Sdk::Ads() {
    return SimulatedAds();
}
IPrebidAds& Sdk::Prebid() {
    return SimulatedPrebid();
}
IRemoteConfigService& Sdk::RemoteConfig() {
    return SimulatedRemoteConfigService();
}
IPushMessaging& Sdk::PushMessaging() {
    return SimulatedPush();
}
IStoreRatingPrompt& Sdk::RatingPrompt() {
    return SimulatedRatingPrompt();
}
IInAppBrowser& Sdk::InAppBrowser() {
    return SimulatedInAppBrowserService();
}
ISystemBrowser& Sdk::SystemBrowser() {
    return SimulatedSystemBrowserService();
}
IClipboard& Sdk::Clipboard() {
    return SimulatedClipboardService();
}

// The reference is good only for the current engine; fetch it again after a new Engine starts
// instead of storing it.
SimulatedMediationAds& Sdk::SimulatedAds() {
    return Engine::Current().Get<SimulatedMediationAds>();
}
SimulatedPrebidAds& Sdk::SimulatedPrebid() {
    return Engine::Current().Get<SimulatedPrebidAds>();
}
SimulatedRemoteConfig& Sdk::SimulatedRemoteConfigService() {
    return Engine::Current().Get<SimulatedRemoteConfig>();
}
SimulatedPushMessaging& Sdk::SimulatedPush() {
    return Engine::Current().Get<SimulatedPushMessaging>();
}
SimulatedStoreRatingPrompt& Sdk::SimulatedRatingPrompt() {
    return Engine::Current().Get<SimulatedStoreRatingPrompt>();
}
SimulatedInAppBrowser& Sdk::SimulatedInAppBrowserService() {
    return Engine::Current().Get<SimulatedInAppBrowser>();
}
SimulatedSystemBrowser& Sdk::SimulatedSystemBrowserService() {
    return Engine::Current().Get<SimulatedSystemBrowser>();
}
SimulatedClipboard& Sdk::SimulatedClipboardService() {
    return Engine::Current().Get<SimulatedClipboard>();
}

} // namespace engine
