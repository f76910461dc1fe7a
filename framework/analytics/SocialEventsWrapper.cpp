/*
 * Starts the social SDK and passes app events to it, asking the engine for the SDK on each call.
 * Nothing is queued, so an event logged between Init and the SDK's answer is lost.
 */
#include "framework/analytics/SocialEventsWrapper.h"

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/ISocialEvents.h"

namespace framework {

namespace {

// An answer does not by itself mean success, so the state is checked again before the app is
// activated.
void OnInitComplete() {
    engine::ISocialEvents& social = engine::AnalyticsSdk::SocialEvents();
    if (social.IsInitialized())
        social.ActivateApp();
    else
        engine::Log::Debug("Failed to Initialize the Social SDK");
}

} // namespace

void SocialEventsWrapper::Init() {
    engine::ISocialEvents& social = engine::AnalyticsSdk::SocialEvents();
    if (social.IsInitialized())
        social.ActivateApp();
    else
        social.Init(OnInitComplete, [](bool) {});
}

void SocialEventsWrapper::LogAppEvent(const std::string& name,
                                      const engine::AnalyticsParameters& parameters) {
    // The explicit nullopt selects the three-argument overload, so the event goes out without a
    // sum.
    LogAppEvent(name, std::nullopt, parameters);
}

void SocialEventsWrapper::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                      const engine::AnalyticsParameters& parameters) {
    engine::ISocialEvents& social = engine::AnalyticsSdk::SocialEvents();
    if (!social.IsInitialized()) return;
    social.LogAppEvent(name, valueToSum, parameters);
}

} // namespace framework
