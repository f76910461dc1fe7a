#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 text to code points and back. Bytes that do not form a valid sequence (stray continuation bytes,
// overlong forms, surrogates, truncated sequences) each decode to U+FFFD, so every input decodes.
class Utf8 {
public:
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view codePoints);
};

} // namespace engine
