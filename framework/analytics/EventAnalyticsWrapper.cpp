/*
 * Passes events, user properties and push-token listeners on to the platform SDKs, and keeps a
 * per-engine flag telling whether event analytics is ready. The flag does not gate the calls here:
 * code that needs the SDK ready must ask IsEnabled first, as AttributionWrapper does before it
 * listens for tokens.
 */
#include "framework/analytics/EventAnalyticsWrapper.h"

#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/IEventAnalytics.h"
#include "engine/platform/Sdk.h"
#include "engine/runtime/Engine.h"

namespace framework {

namespace {

struct EventAnalyticsState : engine::EngineSubsystem {
    bool enabled = false;
};

} // namespace

bool EventAnalyticsWrapper::IsEnabled() {
    auto* state = engine::Engine::Find<EventAnalyticsState>();
    // No state yet reads as disabled, so polling is fine before SetIsEnabled has ever run.
    return state && state->enabled;
}

void EventAnalyticsWrapper::SetIsEnabled(bool value) {
    engine::Engine::Current().Get<EventAnalyticsState>().enabled = value;
}

// Each value is turned into text first, so numbers reach the SDK as strings; names and order stay
// the same.
void EventAnalyticsWrapper::LogAppEvent(const std::string& name,
                                        const engine::AnalyticsParameters& parameters) {
    engine::AnalyticsParameters texts;
    texts.reserve(parameters.size());
    for (const auto& parameter : parameters)
        texts.push_back({parameter.name, engine::AnalyticsValue(parameter.value.ToString())});
    engine::AnalyticsSdk::Events().LogEvent(name, texts);
}

void EventAnalyticsWrapper::LogAppEvent(const std::string& name) {
    engine::AnalyticsSdk::Events().LogEvent(name);
}

void EventAnalyticsWrapper::SetUserProperty(const std::string& name, const std::string& value) {
    engine::AnalyticsSdk::Events().SetUserProperty(name, value);
}

void EventAnalyticsWrapper::SetUserProperty(const std::string& text) {
    // Splits at the first equals sign only: "a=b=c" sets a to "b=c", "a=" sets an empty value, and
    // a bare "a" becomes "True".
    std::size_t split = text.find('=');
    if (split == std::string::npos)
        SetUserProperty(text, "True");
    else
        SetUserProperty(text.substr(0, split), text.substr(split + 1));
}

void EventAnalyticsWrapper::SetCollectionEnabled(bool enabled) {
    engine::AnalyticsSdk::Events().SetAnalyticsCollectionEnabled(enabled);
}

// Each call adds a handler and nothing here removes it, so whatever the handler captures must stay
// valid as long as tokens can arrive.
void EventAnalyticsWrapper::ListenTokenReceived(
    std::function<void(const engine::TokenReceivedArgs&)> handler) {
    engine::Sdk::PushMessaging().OnTokenReceived.Add(std::move(handler));
}

} // namespace framework
