#pragma once

#include <string>

#include "engine/time/Task.h"

namespace framework {

class ZuvoFrameworkSettings;

// The framework's only way to the attribution SDK, and the hand-over of the push token to it. Reads
// the settings asset as shipped (the "ZuvoFrameworkSettings" resource, copied on first use and kept
// for the engine's life): remote overrides of the bound copy never reach it. Main thread only, except
// TrackAdRevenue and GetAttributionDeviceId.
class AttributionWrapper {
public:
    // App token of the running platform, production, the SDK's own logging suppressed, preinstall
    // tracking on. The token is a secret: nothing here logs it.
    static void Init();
    static void TrackEvent(const std::string& eventId);
    // Safe from the ad SDK's impression thread: touches no framework state. Nothing goes before Init.
    static void TrackAdRevenue(const std::string& payload);
    static std::string GetAttributionDeviceId();
    // Waits frame by frame, with no time-out, until the event-analytics SDK is enabled; then, when the
    // shipped settings enable notifications, hands every push token the messaging SDK delivers to
    // the attribution SDK. Completes once the listener is set up (or skipped).
    static engine::Task<> SetDeviceTokenAsync();

    // The shipped settings this wrapper reads. Without a registered resource, the built-in shipped
    // values, with a warning.
    static const ZuvoFrameworkSettings& Settings();
};

} // namespace framework
