#pragma once

#include "engine/core/DateTime.h"

namespace templ {

class DateTimeExtensions {
public:
    // The current UTC time minus the timestamp: positive for a time in the past.
    static engine::TimeSpan TimeRemaining(engine::DateTime utcTimestamp);
};

} // namespace templ
