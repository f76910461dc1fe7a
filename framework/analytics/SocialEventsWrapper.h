#pragma once

#include <optional>
#include <string>

#include "engine/platform/AnalyticsParameters.h"

namespace framework {

// The framework's only way to the social network's app-events SDK. Events are dropped while the SDK
// has not initialised. Main thread only.
class SocialEventsWrapper {
public:
    static constexpr const char* Tag = "ZuvoFramework.SocialEventsWrapper";

    // Activates the app when the SDK is up; otherwise starts it and activates once it answers.
    static void Init();
    // Values go as they are: numbers stay numbers.
    static void LogAppEvent(const std::string& name, const engine::AnalyticsParameters& parameters);
    static void LogAppEvent(const std::string& name, std::optional<float> valueToSum = std::nullopt,
                            const engine::AnalyticsParameters& parameters = {});
};

} // namespace framework
