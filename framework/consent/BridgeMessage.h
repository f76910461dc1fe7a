#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace framework {

// The number a native bridge message carries: the whole text (spaces around it allowed) as a 16-bit
// integer. Empty when the text is not such a number, so the caller can ignore it.
std::optional<std::int16_t> ParseBridgeNumber(std::string_view text);

// The number an answer to the bridge object carries; empty, with a warning under the object's name,
// when the text is not such a number and the answer is to be ignored. The text is cut short in the
// log, so a runaway native text cannot flood it.
std::optional<std::int16_t> ReadBridgeAnswer(const char* objectName, const char* answerKind,
                                             std::string_view text);

} // namespace framework
