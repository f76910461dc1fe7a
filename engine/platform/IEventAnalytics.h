#pragma once

#include <functional>
#include <string>

#include "engine/platform/AnalyticsParameters.h"

namespace engine {

enum class AppInstanceIdStatus { Completed, Failed, Cancelled };

struct AppInstanceIdResult {
    AppInstanceIdStatus status = AppInstanceIdStatus::Failed;
    std::string appInstanceId; // set only when Completed
    std::string error;
};

// The event-analytics SDK: named events with parameters, user properties, a collection switch, and
// the id it gives this app installation. While collection is off nothing is sent. The push token it
// works with comes from the push-messaging service (IPushMessaging).
class IEventAnalytics {
public:
    virtual ~IEventAnalytics() = default;

    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters = {}) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    // On unless switched off.
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    // Answers on a later frame of the main thread.
    virtual void RequestAppInstanceId(std::function<void(const AppInstanceIdResult&)> onDone) = 0;
};

} // namespace engine
