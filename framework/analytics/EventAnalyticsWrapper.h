#pragma once

#include <functional>
#include <string>

#include "engine/platform/AnalyticsParameters.h"
#include "engine/platform/IPushMessaging.h"

namespace framework {

// The framework's only way to the event-analytics SDK (and to the push-messaging token it works with).
// State is per engine, like the SDK itself. Main thread only.
class EventAnalyticsWrapper {
public:
    // False until remote configuration finds the SDK available.
    static bool IsEnabled();
    static void SetIsEnabled(bool value);

    // Every value goes as its text form: this SDK takes text parameters only.
    static void LogAppEvent(const std::string& name, const engine::AnalyticsParameters& parameters);
    static void LogAppEvent(const std::string& name);
    static void SetUserProperty(const std::string& name, const std::string& value);
    // A user property given as one text: "name=value", or a bare name, which is set to "True".
    static void SetUserProperty(const std::string& text);
    static void SetCollectionEnabled(bool enabled);
    // The handler stays for the run: the push-messaging SDK lives as long as the engine.
    static void ListenTokenReceived(std::function<void(const engine::TokenReceivedArgs&)> handler);
};

} // namespace framework
