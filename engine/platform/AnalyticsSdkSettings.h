#pragma once

#include <string>

#include "engine/runtime/Engine.h"

namespace engine {

// Settings of the simulated analytics-side services (event analytics, social app events, progression
// analytics, attribution, crash reporter, notifications, native bridges, locale, advertising id), one
// set per engine: a new Engine starts from these defaults. Services read them at each request, so a
// change applies to the next request. Latencies are seconds of unscaled engine time.
//
// Keys hold the text "placeholder": no real key ships. The simulations check that a key was given and
// keep at most a salted digest of it; they never log, record or keep the text.
struct AnalyticsSdkSettings : EngineSubsystem {
    // The keys a build carries; the framework's settings asset starts from them.
    std::string progressionGameKey = "placeholder";
    std::string progressionSecretKey = "placeholder";
    std::string attributionDevKey = "placeholder";

    // Social app events: how long the SDK takes to initialise.
    double socialInitSeconds = 0.3;

    // Event analytics: the id it gives this app installation, and how long asking for it takes.
    std::string appInstanceId = "5e1f0a11c0ffee00d15ea5e000000001";
    double appInstanceIdSeconds = 0.5;

    // Attribution: the device id the SDK hands out once started.
    std::string attributionDeviceId = "00000000-0000-4000-8000-00000000a77b";

    // Native bridges: the simulated player's answers and how long the native layer takes to send them.
    std::string appTrackingStatus = "3"; // Authorized
    std::string nativePopupButton = "0"; // the first button
    double nativeBridgeSeconds = 0.5;

    // Local notifications (iOS): the permission answer and its latency.
    bool notificationPermissionGranted = true;
    double notificationPermissionSeconds = 0.5;

    // Device facts.
    std::string regionCode = "US";
    std::string advertisingId = "00000000-0000-4000-8000-0000000ad1d5";
    bool advertisingTrackingEnabled = true;
    double advertisingIdSeconds = 0.2;
};

} // namespace engine
