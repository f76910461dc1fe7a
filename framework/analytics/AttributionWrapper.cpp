#include "framework/analytics/AttributionWrapper.h"

#include <memory>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/IAttribution.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Resources.h"
#include "framework/analytics/EventAnalyticsWrapper.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

namespace framework {

namespace {

// Per engine, like the SDK and the resources it reads.
struct AttributionState : engine::EngineSubsystem {
    std::unique_ptr<ZuvoFrameworkSettings> settings;
};

// The SDK as the ad SDK's impression thread reaches it, without the engine's main-thread accessors. Set
// when the SDK starts; cleared when its engine ends, before the SDK itself goes (made after it). The
// lock lets the clearing wait for a hand-over already under way.
std::mutex impressionMutex;
engine::IAttribution* impressionSdk = nullptr;

void SetImpressionSdk(engine::IAttribution* sdk) {
    std::lock_guard lock(impressionMutex);
    impressionSdk = sdk;
}

struct ImpressionHandOver : engine::EngineSubsystem {
    ~ImpressionHandOver() override { SetImpressionSdk(nullptr); }
};

void OnTokenReceived(const engine::TokenReceivedArgs& args) {
    engine::Log::Debug("[SDKManager]: Token Received");
    engine::AnalyticsSdk::Attribution().SetPushToken(args.token);
}

} // namespace

const ZuvoFrameworkSettings& AttributionWrapper::Settings() {
    auto& state = engine::Engine::Current().Get<AttributionState>();
    if (!state.settings) {
        state.settings =
            engine::Resources::LoadCopy<ZuvoFrameworkSettings>(ZuvoFrameworkSettings::ResourceName);
        if (!state.settings) {
            engine::Log::Warning(std::string("AttributionWrapper: no \"") +
                                 ZuvoFrameworkSettings::ResourceName +
                                 "\" resource; using the shipped values");
            state.settings = std::make_unique<ZuvoFrameworkSettings>(MakeShippedFrameworkSettings());
        }
    }
    return *state.settings;
}

void AttributionWrapper::Init() {
    engine::AttributionConfig config(Settings().AttributionKeys.AppToken.Value(),
                                     engine::AttributionEnvironment::Production,
                                     engine::AttributionLogLevel::Suppress, true);
    engine::IAttribution& sdk = engine::AnalyticsSdk::Attribution();
    sdk.Start(config);
    engine::Engine::Current().Get<ImpressionHandOver>();
    SetImpressionSdk(&sdk);
}

void AttributionWrapper::TrackEvent(const std::string& eventId) {
    engine::AnalyticsSdk::Attribution().TrackEvent(engine::AttributionEvent(eventId));
}

void AttributionWrapper::TrackAdRevenue(const std::string& payload) {
    std::lock_guard lock(impressionMutex);
    if (impressionSdk) impressionSdk->TrackAdRevenue(engine::IAttribution::AdRevenueSourceMediation, payload);
}

std::string AttributionWrapper::GetAttributionDeviceId() {
    return engine::AnalyticsSdk::Attribution().GetDeviceId();
}

engine::Task<> AttributionWrapper::SetDeviceTokenAsync() {
    // A named awaiter: g++ 12 relocates a braced temporary awaiter bitwise, which breaks its members.
    auto enabled = engine::WaitUntilTask([] { return EventAnalyticsWrapper::IsEnabled(); });
    co_await enabled;
    if (!Settings().IsNotificationEnabled()) co_return;
    EventAnalyticsWrapper::ListenTokenReceived(OnTokenReceived);
}

} // namespace framework
