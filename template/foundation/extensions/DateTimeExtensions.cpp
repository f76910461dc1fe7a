/*
 * Measures the time elapsed since a UTC timestamp, by the engine's clock.
 */
#include "template/foundation/extensions/DateTimeExtensions.h"

namespace templ {

engine::TimeSpan DateTimeExtensions::TimeRemaining(engine::DateTime utcTimestamp) {
    return engine::DateTime::UtcNow() - utcTimestamp;
}

} // namespace templ
