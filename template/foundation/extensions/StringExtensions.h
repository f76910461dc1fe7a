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
    // Title case under the invariant culture (engine::CaseMapping): each word's first letter upper-case and
    // its other letters lower-case, words all in capitals left as they are; "élan vital" gives "Élan
    // Vital", and "1st place" gives "1St Place" (the first letter of "1st" is its "s").
    static std::string ToTitleCase(const std::string& value);
    // The currency symbol of the first of the platform's specific cultures (in the platform's order) whose
    // region's ISO currency code is isoCode, ignoring case; isoCode itself when none has it.
    static std::string ToCurrencySymbol(const std::string& isoCode);
    // Not supported: throws std::logic_error for any non-empty json; an empty text gives an empty text.
    static std::string FormatJson(const std::string& json, const std::string& indent = "  ");
    // Parsed with the invariant culture, else the current one, else defaultValue.
    static engine::DateTime StringToDateTime(const std::string& value, engine::DateTime defaultValue);
};

} // namespace templ
