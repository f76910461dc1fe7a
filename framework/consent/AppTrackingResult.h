#pragma once

#include <string>

namespace framework {

// The player's answer to the system's app-tracking prompt, as stored and reported.
enum class AppTrackingResult { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

// "NotDetermined", "Restricted", "Denied" or "Authorized"; a value outside the four reads as
// "NotDetermined", as it counts.
inline std::string AppTrackingResultName(AppTrackingResult result) {
    switch (result) {
    case AppTrackingResult::Restricted:
        return "Restricted";
    case AppTrackingResult::Denied:
        return "Denied";
    case AppTrackingResult::Authorized:
        return "Authorized";
    case AppTrackingResult::NotDetermined:
        break;
    }
    return "NotDetermined";
}

// A stored or reported number as a result; anything unknown is NotDetermined, never an answer.
inline AppTrackingResult AppTrackingResultFromInt(int value) {
    switch (value) {
    case 1:
        return AppTrackingResult::Restricted;
    case 2:
        return AppTrackingResult::Denied;
    case 3:
        return AppTrackingResult::Authorized;
    default:
        return AppTrackingResult::NotDetermined;
    }
}

} // namespace framework
