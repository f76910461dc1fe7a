#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace framework {

class ZuvoFrameworkSettings;

// Once per application start: sends the attribution events configured for the number of whole days
// since the first open, each at most once per install (marker "{day}-{token}", saved at once).
class DayIndexTracker {
public:
    explicit DayIndexTracker(const ZuvoFrameworkSettings& settings);

    void Initialize();

    // The first-open time as whole Unix seconds, when the text parses as a 64-bit integer and names a
    // moment the calendar can hold (years 1 to 9999); otherwise nothing.
    static std::optional<std::int64_t> ParseFirstOpenTime(std::string_view text);
    // Whole days from the first open to now (UTC), rounded down: negative before the first open.
    static int DayIndex(std::int64_t firstOpenSeconds);
    static std::string MarkerKey(int dayIndex, const std::string& token);

private:
    const ZuvoFrameworkSettings& settings;
};

} // namespace framework
