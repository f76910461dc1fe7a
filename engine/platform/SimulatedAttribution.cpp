/*
 * Takes the calls a game makes to an attribution SDK and turns them into log entries instead of
 * network traffic. Each request builds its arguments, then either goes out through
 * calls.AddOutside or, before a successful Start, is logged with a "dropped" reason and forgotten.
 * A push token is the exception: an early one is held and goes out from Start. The atomic started
 * flag gates config, while the mutex guards the device id and the push token state.
 */
#include "engine/platform/SimulatedAttribution.h"

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsSdkSettings.h"

namespace engine {

namespace {

const char* EnvironmentName(AttributionEnvironment environment) {
    return environment == AttributionEnvironment::Production ? "production" : "sandbox";
}

const char* LogLevelName(AttributionLogLevel level) {
    switch (level) {
    case AttributionLogLevel::Verbose:
        return "verbose";
    case AttributionLogLevel::Debug:
        return "debug";
    case AttributionLogLevel::Info:
        return "info";
    case AttributionLogLevel::Warn:
        return "warn";
    case AttributionLogLevel::Error:
        return "error";
    case AttributionLogLevel::Suppress:
        return "suppress";
    }
    return "info";
}

} // namespace

void SimulatedAttribution::Start(const AttributionConfig& given) {
    nlohmann::json args = {{"appToken", "***"},
                           {"environment", EnvironmentName(given.environment)},
                           {"logLevel", LogLevelName(given.logLevel)},
                           {"preinstallTracking", given.preinstallTracking}};
    // A second Start changes nothing. A Start refused for an empty token leaves started false, so
    // a later one with a token still works.
    if (started.load()) {
        args["dropped"] = "already started";
        calls.Add("Start", std::move(args));
        Warn("Attribution: Start called again; ignored");
        return;
    }
    if (given.appToken.empty()) {
        args["dropped"] = "no app token";
        calls.Add("Start", std::move(args));
        Log::Error("Attribution: missing app token; not started");
        return;
    }
    // Filled before started is set, so a thread that sees started as true also sees the whole
    // config. Only a digest of the token is kept.
    config = {SecretDigest::Of(given.appToken), given.environment, given.logLevel, given.preinstallTracking};
    {
        std::lock_guard lock(mutex);
        // An id given through SetDeviceId before Start wins over the one from the settings.
        if (!deviceId) deviceId = Engine::Current().Get<AnalyticsSdkSettings>().attributionDeviceId;
    }
    started.store(true);
    calls.AddOutside("Start", std::move(args));
    // Comes after the Start entry, so a token held from earlier appears in the log behind it.
    SendPushToken();
}

void SimulatedAttribution::TrackEvent(const AttributionEvent& event) {
    nlohmann::json args = {{"event", event.eventId}};
    if (event.revenue) {
        args["revenue"] = *event.revenue;
        args["currency"] = event.currency;
    }
    if (!event.parameters.empty()) {
        nlohmann::json parameters = nlohmann::json::object();
        for (auto& [key, value] : event.parameters)
            parameters[key] = value;
        args["parameters"] = std::move(parameters);
    }
    if (!started.load()) {
        args["dropped"] = "not started";
        calls.Add("TrackEvent", std::move(args));
        Warn("Attribution: TrackEvent before Start; dropped");
        return;
    }
    calls.AddOutside("TrackEvent", std::move(args));
}

void SimulatedAttribution::TrackAdRevenue(const std::string& source, const std::string& payload) {
    nlohmann::json args = {{"source", source}, {"payload", payload}};
    if (!started.load()) {
        args["dropped"] = "not started";
        calls.Add("TrackAdRevenue", std::move(args));
        Warn("Attribution: TrackAdRevenue before Start; dropped");
        return;
    }
    calls.AddOutside("TrackAdRevenue", std::move(args));
}

std::string SimulatedAttribution::GetDeviceId() const {
    // Stays empty until started, even when a test has already set an id.
    if (!started.load()) return {};
    std::lock_guard lock(mutex);
    return deviceId.value_or(std::string());
}

void SimulatedAttribution::SetDeviceId(std::string id) {
    std::lock_guard lock(mutex);
    deviceId = std::move(id);
}

void SimulatedAttribution::SetPushToken(const std::string& token) {
    {
        std::lock_guard lock(mutex);
        pushToken = SecretDigest::Of(token);
        pushTokenPending = true;
    }
    if (!started.load()) {
        calls.Add("SetPushToken", {{"pushToken", "***"}, {"dropped", "kept until Start"}});
        return;
    }
    SendPushToken();
}

// Tests and clears the flag in one locked step, so a token goes out once even if Start and
// SetPushToken both get here. Two tokens set before Start give one outside call, for the later
// one.
void SimulatedAttribution::SendPushToken() {
    {
        std::lock_guard lock(mutex);
        if (!pushTokenPending) return;
        pushTokenPending = false;
    }
    calls.AddOutside("SetPushToken", {{"pushToken", "***"}});
}

bool SimulatedAttribution::AppTokenMatches(const std::string& appToken) const {
    // The flag is tested first so that config is not read before Start has filled it.
    return started.load() && config.appToken.Matches(appToken);
}

bool SimulatedAttribution::PushTokenMatches(const std::string& token) const {
    std::lock_guard lock(mutex);
    return pushToken.IsSet() && pushToken.Matches(token);
}

void SimulatedAttribution::Warn(const std::string& text) const {
    // Before Start there is no configured level to obey, so those warnings are written.
    if (started.load() && config.logLevel == AttributionLogLevel::Suppress) return;
    Log::Warning(text);
}

} // namespace engine
