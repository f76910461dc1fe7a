/*
 * Records analytics events and user properties, and answers requests for the app instance id after
 * a delay. Events and properties that pass the name and collection checks are both stored for
 * tests and logged as outside calls; refused ones are only logged, with the reason. There is no
 * lock here, unlike in the crash reporter.
 */
#include "engine/platform/SimulatedEventAnalytics.h"

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsSdkSettings.h"
#include "engine/platform/CallLaterWhileAlive.h"

namespace engine {

void SimulatedEventAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    nlohmann::json args = {{"name", name}, {"parameters", ToJson(parameters)}};
    // The name is tested first, so an unnamed event reports "empty name" and warns even while
    // collection is off.
    const char* dropped = name.empty() ? "empty name" : !collectionEnabled ? "collection disabled" : nullptr;
    if (dropped) {
        args["dropped"] = dropped;
        calls.Add("LogEvent", std::move(args));
        if (name.empty()) Log::Warning("Event analytics: event without a name; dropped");
        return;
    }
    sentEvents.push_back({name, parameters});
    calls.AddOutside("LogEvent", std::move(args));
}

void SimulatedEventAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    nlohmann::json args = {{"name", name}, {"value", value}};
    const char* dropped = name.empty() ? "empty name" : !collectionEnabled ? "collection disabled" : nullptr;
    if (dropped) {
        args["dropped"] = dropped;
        calls.Add("SetUserProperty", std::move(args));
        if (name.empty()) Log::Warning("Event analytics: user property without a name; dropped");
        return;
    }
    userProperties[name] = value;
    calls.AddOutside("SetUserProperty", std::move(args));
}

void SimulatedEventAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    calls.Add("SetAnalyticsCollectionEnabled", {{"enabled", enabled}});
    collectionEnabled = enabled;
}

void SimulatedEventAnalytics::RequestAppInstanceId(std::function<void(const AppInstanceIdResult&)> onDone) {
    calls.Add("RequestAppInstanceId");
    // Taken at the time of asking, so queued answers match requests in order even when their
    // delays differ.
    SimulatedAnswer answer = appInstanceIdAnswers.Next();
    // The request stays in the log and has used up its answer, but onDone is not called.
    if (answer.kind == SimulatedAnswer::Kind::Never) return;
    auto& settings = Engine::Current().Get<AnalyticsSdkSettings>();
    AppInstanceIdResult result;
    switch (answer.kind) {
    case SimulatedAnswer::Kind::Succeed:
        result = {AppInstanceIdStatus::Completed, settings.appInstanceId, {}};
        break;
    case SimulatedAnswer::Kind::Cancel:
        result = {AppInstanceIdStatus::Cancelled, {}, answer.error};
        break;
    default:
        result = {AppInstanceIdStatus::Failed, {}, answer.error};
        break;
    }
    // The result is built now and captured, so a later change of the settings does not alter an
    // answer under way.
    CallLaterWhileAlive(
        life, answer.DelayOr(settings.appInstanceIdSeconds),
        [this, result = std::move(result), done = std::move(onDone)] {
            // Indexed by the numeric status, so the order of these names has to follow the enum's.
            static const char* const names[] = {"Completed", "Failed", "Cancelled"};
            calls.Add("AppInstanceIdAnswered", {{"status", names[static_cast<int>(result.status)]}});
            if (done) done(result);
        });
}

} // namespace engine
