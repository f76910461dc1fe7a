/*
 * Reads numbers that arrive as text, strictly: apart from outer blanks, the whole text must be one
 * decimal number that fits 16 bits. ReadBridgeAnswer adds a log warning to the parser's refusal.
 */
#include "framework/consent/BridgeMessage.h"

#include <charconv>
#include <string>

#include "framework/startup/ZuvoLog.h"

namespace framework {

std::optional<std::int16_t> ParseBridgeNumber(std::string_view text) {
    constexpr std::string_view spaces = " \t\r\n";
    const size_t first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(spaces) - first + 1);
    // from_chars accepts a minus but no plus, so "+5" is stripped to "5". Without the second check
    // "+-5" would pass as -5.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    std::int16_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "40000" fails by range, a lone "+" by being empty, and "12a" because reading stops before
    // the end.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::int16_t> ReadBridgeAnswer(const char* objectName, const char* answerKind,
                                             std::string_view text) {
    std::optional<std::int16_t> number = ParseBridgeNumber(text);
    if (!number) {
        constexpr size_t shown = 40;
        ZuvoLog::LogW(objectName, std::string("Ignored the ") + answerKind + " '" +
                                      std::string(text.substr(0, shown)) +
                                      "': not a number from -32768 to 32767");
    }
    return number;
}

} // namespace framework
