#pragma once

#include <string>
#include <string_view>

namespace engine {

// Case changes of UTF-8 texts under the invariant culture, with Unicode's full mappings (ICU's root
// locale): "straße" upper-cases to "STRASSE", "ÉLAN" lower-cases to "élan". Bytes that are not UTF-8 pass
// through unchanged.
class CaseMapping {
public:
    static std::string ToUpper(std::string_view text);
    static std::string ToLower(std::string_view text);
    // Title case: in each word the first letter takes its title-case form and the other letters their
    // lower-case form; a word without a lower-case letter (written in capitals) stays as it is. A word is
    // a run of letters, combining marks, digits and apostrophes, so the first letter of "1st" is its "s"
    // ("1St"), and "o'neil" gives "O'neil".
    static std::string ToTitleCase(std::string_view text);
};

} // namespace engine
