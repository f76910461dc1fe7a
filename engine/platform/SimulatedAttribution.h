#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "engine/platform/IAttribution.h"
#include "engine/platform/SdkCallLog.h"
#include "engine/platform/SecretDigest.h"
#include "engine/runtime/Engine.h"

namespace engine {

// The attribution SDK as it behaves here: Start takes effect at once (an empty app token refuses to
// start); events, ad revenue and push tokens are recorded as outside calls ("attribution"), the app
// token and the push token masked; the device id is AnalyticsSdkSettings::attributionDeviceId unless a
// test sets another. Warnings about misuse follow the configured log level (none when suppressed).
class SimulatedAttribution final : public IAttribution, public EngineSubsystem {
public:
    void Start(const AttributionConfig& config) override;
    bool IsStarted() const override { return started.load(); }
    void TrackEvent(const AttributionEvent& event) override;
    void TrackAdRevenue(const std::string& source, const std::string& payload) override;
    std::string GetDeviceId() const override;
    void SetPushToken(const std::string& token) override;

    // --- Scripting ---
    void SetDeviceId(std::string deviceId);

    // --- What happened ---
    // "Start" {appToken (masked), environment, logLevel, preinstallTracking}, "TrackEvent" {event,
    // revenue?, currency?, parameters?}, "TrackAdRevenue" {source, payload}, "SetPushToken" {pushToken
    // (masked)}; calls the SDK dropped carry "dropped" with the reason.
    const SdkCallLog& Calls() const { return calls; }
    bool AppTokenMatches(const std::string& appToken) const;
    AttributionEnvironment Environment() const { return config.environment; }
    AttributionLogLevel LogLevel() const { return config.logLevel; }
    bool PreinstallTracking() const { return config.preinstallTracking; }
    bool PushTokenMatches(const std::string& token) const;

private:
    void Warn(const std::string& text) const;
    void SendPushToken();

    SdkCallLog calls{"attribution"};
    std::atomic<bool> started{false};
    // Start fills these on the main thread; readers on other threads only see them once started.
    struct Config {
        SecretDigest appToken;
        AttributionEnvironment environment = AttributionEnvironment::Production;
        AttributionLogLevel logLevel = AttributionLogLevel::Info;
        bool preinstallTracking = false;
    } config;
    mutable std::mutex mutex;
    std::optional<std::string> deviceId;
    SecretDigest pushToken;
    bool pushTokenPending = false;
};

} // namespace engine
