#pragma once

#include <string_view>

namespace templ::audio {

// Sound and music items are looked up by names typed into scenes, where stray spaces creep in: names
// match when they are equal once leading and trailing white space is cut off (case counts).
inline std::string_view TrimName(std::string_view name) {
    constexpr std::string_view space = " \t\r\n\f\v";
    const auto first = name.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    const auto last = name.find_last_not_of(space);
    return name.substr(first, last - first + 1);
}

inline bool NamesMatch(std::string_view a, std::string_view b) {
    return TrimName(a) == TrimName(b);
}

} // namespace templ::audio
