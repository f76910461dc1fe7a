#pragma once

#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace templ {

// Texts are UTF-8.
class StringExtensions {
public:
    // value without the first (ordinal) occurrence of removeString.
    static std::string RemoveFirstInstanceOfString(const std::string& value, const std::string& removeString);
    // The first maxLength characters (code points) when value is longer; a negative maxLength counts as 0.
    static std::string Truncate(const std::string& value, int maxLength);
    // Every white-space character removed: ASCII spaces, tabs and line breaks, and the Unicode spaces and
    // separators (U+0085, U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
    static std::string RemoveAllWhiteSpaces(const std::string& str);
    // URL form-escaping with every "+" then turned into "%20": a space ends as "%20", a plus sign as "%2b",
    // unsafe bytes as "%" + two lower-case hex digits.
    static std::string EscapeURL(const std::string& url);
    // Each word's first letter upper-case and the others lower-case; words all in capitals stay (ASCII
    // letters change case, other characters pass through).
    static std::string ToTitleCase(const std::string& value);
    // Parsed with the invariant culture, else the current one, else defaultValue.
    static engine::DateTime StringToDateTime(const std::string& value, engine::DateTime defaultValue);
};

} // namespace templ
