/*
 * Sends the attribution events due on the current day since first open. Initialize reads the
 * stored first-open text, parses it, works out the day and compares it with each configured event.
 * A saved marker per day and token stops repeats on later starts. Missing or unreadable text ends
 * the run without sending anything.
 */
#include "framework/analytics/DayIndexTracker.h"

#include <charconv>

#include "engine/core/DateTime.h"
#include "engine/core/Preferences.h"
#include "framework/analytics/AttributionWrapper.h"
#include "framework/remoteconfig/ZuvoRemoteConfig.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

namespace framework {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

// Keeps a reference, so the settings must outlive the tracker.
DayIndexTracker::DayIndexTracker(const ZuvoFrameworkSettings& value) : settings(value) {}

std::optional<std::int64_t> DayIndexTracker::ParseFirstOpenTime(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    // from_chars accepts a minus sign but neither a plus sign nor leading blanks, so these are
    // removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int64_t seconds = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text must be used up: "12a" is refused, as is a number too large for 64 bits.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // The calendar would pin a moment beyond its range to its ends, which gives a meaningless day.
    if (seconds < engine::DateTime::MinValue().ToUnixSeconds() ||
        seconds > engine::DateTime::MaxValue().ToUnixSeconds())
        return std::nullopt;
    return seconds;
}

int DayIndexTracker::DayIndex(std::int64_t firstOpenSeconds) {
    engine::TimeSpan elapsed =
        engine::DateTime::UtcNow() - engine::DateTime::FromUnixSeconds(firstOpenSeconds);
    std::int64_t days = elapsed.ticks / engine::TimeSpan::TicksPerDay;
    // An open 36 hours ago gives 1. One 12 hours ahead divides to 0 with a negative remainder and
    // becomes -1, so it cannot pass for day 0.
    if (elapsed.ticks % engine::TimeSpan::TicksPerDay < 0) --days; // round down, not toward zero
    return static_cast<int>(days);
}

std::string DayIndexTracker::MarkerKey(int dayIndex, const std::string& token) {
    return std::to_string(dayIndex) + "-" + token;
}

void DayIndexTracker::Initialize() {
    const auto& events = settings.AttributionKeys.ReachDayEvents;
    if (events.empty()) return;
    if (!engine::Preferences::HasKey(ZuvoRemoteConfig::FirstOpenTimeKey)) return;
    std::optional<std::int64_t> firstOpen =
        ParseFirstOpenTime(engine::Preferences::GetString(ZuvoRemoteConfig::FirstOpenTimeKey));
    if (!firstOpen) return;
    int day = DayIndex(*firstOpen);
    for (const ReachDayEvent& event : events) {
        // Only an exact match counts: an event for day 3 is not made up for when the application
        // is first started again on day 4.
        if (event.DayIndex() != day) continue;
        std::string token = event.EventId().Value();
        std::string key = MarkerKey(day, token);
        // Also skips a second entry with the same day and token in this very loop, as the first
        // one has just set the marker.
        if (engine::Preferences::HasKey(key)) continue;
        AttributionWrapper::TrackEvent(token);
        // Saved now: a crash before the next save must not send it again.
        engine::Preferences::SetInt(key, 1);
        engine::Preferences::Save();
    }
}

} // namespace framework
