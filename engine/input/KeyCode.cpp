/*
 * Translates between key names and KeyCode values in both directions. Letters, digits and function
 * keys are computed from their codes, and the remaining names come from one table that both
 * functions search. Lookup ignores case, while the names returned are lower case.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

#include "engine/core/Culture.h"

namespace engine {

namespace {

struct NamedKey {
    std::string_view name;
    KeyCode key;
};

// Both directions scan this table and take the first match, so a second name for a key would work
// for lookup but not be returned by KeyName.
constexpr std::array namedKeys{
    NamedKey{"space", KeyCode::Space},
    NamedKey{"return", KeyCode::Return},
    NamedKey{"escape", KeyCode::Escape},
    NamedKey{"backspace", KeyCode::Backspace},
    NamedKey{"tab", KeyCode::Tab},
    NamedKey{"delete", KeyCode::Delete},
    NamedKey{"up", KeyCode::UpArrow},
    NamedKey{"down", KeyCode::DownArrow},
    NamedKey{"left", KeyCode::LeftArrow},
    NamedKey{"right", KeyCode::RightArrow},
    NamedKey{"insert", KeyCode::Insert},
    NamedKey{"home", KeyCode::Home},
    NamedKey{"end", KeyCode::End},
    NamedKey{"page up", KeyCode::PageUp},
    NamedKey{"page down", KeyCode::PageDown},
    NamedKey{"left shift", KeyCode::LeftShift},
    NamedKey{"right shift", KeyCode::RightShift},
    NamedKey{"left ctrl", KeyCode::LeftControl},
    NamedKey{"right ctrl", KeyCode::RightControl},
    NamedKey{"left alt", KeyCode::LeftAlt},
    NamedKey{"right alt", KeyCode::RightAlt},
};

} // namespace

std::optional<KeyCode> KeyFromName(std::string_view name) {
    const std::string lower = Culture::ToLowerInvariant(name);
    if (lower.size() == 1) {
        const char c = lower[0];
        // The cast relies on letter and digit key codes being equal to their character codes,
        // which KeyName assumes too.
        if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(c);
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(c);
    }
    // A lone "f" has already returned as a letter. No table name of two or three characters starts
    // with f, so failing here hides none.
    if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f') {
        int n = 0;
        for (size_t i = 1; i < lower.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(lower[i]))) return std::nullopt;
            n = n * 10 + (lower[i] - '0');
        }
        // Relies on F1 to F12 having consecutive codes. For "f12", n goes from 1 to 12 and the
        // result is F1 + 11; "f0" and "f13" are rejected.
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
        return std::nullopt;
    }
    for (const auto& k : namedKeys)
        if (k.name == lower) return k.key;
    return std::nullopt;
}

// Mirrors the cases of KeyFromName, so a name produced here leads back to the same key. The
// reverse need not hold: "F01" is read as F1, which is named "f1".
std::string KeyName(KeyCode key) {
    const int code = static_cast<int>(key);
    if ((code >= 'a' && code <= 'z') || (code >= '0' && code <= '9'))
        return std::string(1, static_cast<char>(code));
    if (code >= static_cast<int>(KeyCode::F1) && code <= static_cast<int>(KeyCode::F12))
        // append: GCC 12 warns -Wrestrict falsely on "f" + temporary.
        return std::string("f").append(std::to_string(code - static_cast<int>(KeyCode::F1) + 1));
    for (const auto& k : namedKeys)
        if (k.key == key) return std::string(k.name);
    return "";
}

} // namespace engine
