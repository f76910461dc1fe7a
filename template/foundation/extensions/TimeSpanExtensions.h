#pragma once

#include <string>

#include "engine/core/DateTime.h"

namespace templ {

class TimeSpanExtensions {
public:
    // "1d 5hr", "2hr 3min", "3min 7sec", "45sec" (short: "1d 5h", "2h 3m", "3m 7s", "45s").
    static std::string TimeFormat(engine::TimeSpan span, bool isShort = false);
    // The largest unit only: "1 day" (up to 1.1 days), "2 days", "1 hour", "3 hours", "1 minute",
    // "2 minutes", "5 seconds".
    static std::string TimeFormatSingleElement(engine::TimeSpan span);
    // Total minutes in their shortest text (fraction included), ":" and the seconds: "1.5:30".
    static std::string ShortTimeFormatColon(engine::TimeSpan span);
    // The first positive component with its letter: "2d", "3h", "4m", "59s"; "0" when none is positive.
    static std::string TimeFormatSingleElementShort(engine::TimeSpan span);
};

} // namespace templ
