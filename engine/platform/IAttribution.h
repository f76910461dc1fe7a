#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Suppress };

// What the game starts the attribution SDK with.
struct AttributionConfig {
    AttributionConfig() = default;
    AttributionConfig(std::string appToken,
                      AttributionEnvironment environment = AttributionEnvironment::Production,
                      AttributionLogLevel logLevel = AttributionLogLevel::Info,
                      bool preinstallTracking = false)
        : appToken(std::move(appToken)), environment(environment), logLevel(logLevel),
          preinstallTracking(preinstallTracking) {}

    // The app's dev key: a secret, never logged or recorded in the clear.
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Production;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool preinstallTracking = false;
};

// One attribution event: the event token from the attribution dashboard, and optional values.
struct AttributionEvent {
    AttributionEvent() = default;
    AttributionEvent(std::string eventId) : eventId(std::move(eventId)) {}
    AttributionEvent(std::string eventId, double revenue, std::string currency,
                     std::vector<std::pair<std::string, std::string>> parameters = {})
        : eventId(std::move(eventId)), revenue(revenue), currency(std::move(currency)),
          parameters(std::move(parameters)) {}

    std::string eventId;
    std::optional<double> revenue;
    std::string currency;
    std::vector<std::pair<std::string, std::string>> parameters;
};

// The attribution (measurement) SDK: start, events, ad revenue, its device id, and the push token it
// uses to measure uninstalls. Calls made before Start are dropped, except the push token, which is
// kept and sent when the SDK starts.
class IAttribution {
public:
    // The ad revenue source of impressions reported by the ad mediation SDK.
    static constexpr const char* AdRevenueSourceMediation = "mediation";

    virtual ~IAttribution() = default;

    virtual void Start(const AttributionConfig& config) = 0;
    virtual bool IsStarted() const = 0;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
    // An impression's revenue record, passed on unchanged. Safe from any thread: the ad SDK reports
    // impressions on a background thread.
    virtual void TrackAdRevenue(const std::string& source, const std::string& payload) = 0;
    // Empty until the SDK has started. Safe from any thread.
    virtual std::string GetDeviceId() const = 0;
    // Safe from any thread: push tokens may arrive off the main thread.
    virtual void SetPushToken(const std::string& token) = 0;
};

} // namespace engine
