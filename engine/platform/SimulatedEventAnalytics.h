#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/IEventAnalytics.h"
#include "engine/platform/SdkCallLog.h"
#include "engine/platform/SimulatedAnswer.h"
#include "engine/runtime/Engine.h"

namespace engine {

// The event-analytics SDK as it behaves here: events and user properties are recorded as outside calls
// ("eventAnalytics") while collection is on, and dropped while it is off; the app instance id is
// AnalyticsSdkSettings::appInstanceId, answered after appInstanceIdSeconds.
class SimulatedEventAnalytics final : public IEventAnalytics, public EngineSubsystem {
public:
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters = {}) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void RequestAppInstanceId(std::function<void(const AppInstanceIdResult&)> onDone) override;

    // --- Scripting ---
    ScriptedAnswers& AppInstanceIdAnswers() { return appInstanceIdAnswers; }

    // --- What happened ---
    // "LogEvent" {name, parameters}, "SetUserProperty" {name, value}, "SetAnalyticsCollectionEnabled"
    // {enabled}, "RequestAppInstanceId", "AppInstanceIdAnswered" {status}; calls the SDK did not send
    // carry "dropped" with the reason.
    const SdkCallLog& Calls() const { return calls; }
    bool IsAnalyticsCollectionEnabled() const { return collectionEnabled; }
    struct SentEvent {
        std::string name;
        AnalyticsParameters parameters;
    };
    // Events sent, in order, with their parameters as given (numbers stay numbers).
    const std::vector<SentEvent>& SentEvents() const { return sentEvents; }
    // The latest value sent for each user property.
    const std::map<std::string, std::string>& UserProperties() const { return userProperties; }

private:
    LifeOwner life;
    SdkCallLog calls{"eventAnalytics"};
    ScriptedAnswers appInstanceIdAnswers;
    bool collectionEnabled = true;
    std::vector<SentEvent> sentEvents;
    std::map<std::string, std::string> userProperties;
};

} // namespace engine
