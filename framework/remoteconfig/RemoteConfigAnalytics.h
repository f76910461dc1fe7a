#pragma once

#include <string>

namespace framework {

// The analytics calls remote configuration makes besides setting user properties on the
// event-analytics SDK: the router's parameterless event, the attribution SDK's device id and the
// event-analytics wrapper's enabled switch. Bind an implementation in the container to route them
// through the framework's analytics; without one, ZuvoRemoteConfig uses DirectRemoteConfigAnalytics.
class RemoteConfigAnalytics {
public:
    virtual ~RemoteConfigAnalytics() = default;

    virtual void TrackEvent(const std::string& name) = 0;
    virtual std::string GetAttributionDeviceId() = 0;
    // The event-analytics SDK answered its dependency check as available.
    virtual void SetEventAnalyticsEnabled() = 0;
};

// Straight to the outside SDKs: an event goes to the social-events SDK (when it has initialised) and
// to the event-analytics SDK, as the analytics router sends a parameterless event.
class DirectRemoteConfigAnalytics : public RemoteConfigAnalytics {
public:
    void TrackEvent(const std::string& name) override;
    std::string GetAttributionDeviceId() override;
    void SetEventAnalyticsEnabled() override;

    // Whether any remote configuration has found the event-analytics SDK available in this engine.
    static bool IsEventAnalyticsEnabled();
};

} // namespace framework
