/*
 * Turns a time span into short display text. Apart from ShortTimeFormatColon, the methods test
 * units from days down to seconds and stop at the first that is large enough, so a later branch
 * can rely on the larger units having failed their tests. Smaller units left out of the text are
 * dropped, not rounded.
 */
#include "template/foundation/extensions/TimeSpanExtensions.h"

#include "engine/core/Culture.h"

namespace templ {

namespace {

std::string N(long long value) {
    return engine::Format::Int(value);
}

} // namespace

// Each branch above seconds writes its unit and the next smaller one, even when that is 0: exactly
// two hours gives "2hr 0min", and 1 day 5 hours 40 minutes gives "1d 5hr".
std::string TimeSpanExtensions::TimeFormat(engine::TimeSpan span, bool isShort) {
    if (span.TotalDays() >= 1.0)
        return N(static_cast<long long>(span.TotalDays())) + "d " + N(span.Hours()) + (isShort ? "h" : "hr");
    if (span.Hours() > 0)
        return N(span.Hours()) + (isShort ? "h " : "hr ") + N(span.Minutes()) + (isShort ? "m" : "min");
    if (span.Minutes() > 0)
        return N(span.Minutes()) + (isShort ? "m " : "min ") + N(span.Seconds()) + (isShort ? "s" : "sec");
    return N(span.Seconds()) + (isShort ? "s" : "sec");
}

std::string TimeSpanExtensions::TimeFormatSingleElement(engine::TimeSpan span) {
    const double totalDays = span.TotalDays();
    if (totalDays >= 1.0) {
        // The threshold is the single-precision 1.1, compared in double.
        const bool one = totalDays <= static_cast<double>(1.1f);
        return N(static_cast<long long>(totalDays)) + (one ? " day" : " days");
    }
    // The count is already above 0 here, so below 2 means exactly one.
    if (span.Hours() > 0) return N(span.Hours()) + (span.Hours() < 2 ? " hour" : " hours");
    if (span.Minutes() > 0) return N(span.Minutes()) + (span.Minutes() < 2 ? " minute" : " minutes");
    return N(span.Seconds()) + " seconds";
}

std::string TimeSpanExtensions::ShortTimeFormatColon(engine::TimeSpan span) {
    return engine::Format::Double(span.TotalMinutes()) + ":" + N(span.Seconds());
}

// 90 minutes gives "1h". A span shorter than one second has no positive component and reaches the
// final "0".
std::string TimeSpanExtensions::TimeFormatSingleElementShort(engine::TimeSpan span) {
    if (span.Days() > 0) return N(span.Days()) + "d";
    if (span.Hours() > 0) return N(span.Hours()) + "h";
    if (span.Minutes() > 0) return N(span.Minutes()) + "m";
    if (span.Seconds() > 0) return N(span.Seconds()) + "s";
    return "0";
}

} // namespace templ
