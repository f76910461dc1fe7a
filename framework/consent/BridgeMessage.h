#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace framework {

// The number a native bridge message carries: the whole text (spaces around it allowed) as a 16-bit
// integer. Empty when the text is not such a number, so the caller can ignore it.
std::optional<std::int16_t> ParseBridgeNumber(std::string_view text);

// The message as a log line can show it: cut short, so a runaway native text cannot flood the log.
std::string_view BridgeMessageForLog(std::string_view text);

} // namespace framework
