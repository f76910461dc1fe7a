/*
 * Edits, escapes and converts UTF-8 text. Truncate and RemoveAllWhiteSpaces walk it character by
 * character through Decode, which consumes at least one byte each time, so malformed input cannot
 * stall them. EscapeURL works byte by byte instead. Title case, currency symbols and dates rest on
 * the engine's culture classes.
 */
#include "template/foundation/extensions/StringExtensions.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "engine/core/Culture.h"
#include "engine/core/PlatformCultures.h"

namespace templ {

namespace {

// In UTF-8 every byte after a character's first has the top bits 10.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The code point starting at text[i] and its length in bytes; a malformed byte reads as itself, alone.
std::pair<std::uint32_t, size_t> Decode(std::string_view text, size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The first byte's high bits tell the length: 0xC3 begins with 110, so 2. Zero marks a byte
    // that cannot start a character, such as a stray continuation byte.
    size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A sequence cut short by the end of the text also counts as a single byte, which keeps the
    // loop below from reading past the end.
    if (length == 0 || i + length > text.size()) return {c, 1};
    std::uint32_t cp = length == 1 ? c : length == 2 ? (c & 0x1Fu) : length == 3 ? (c & 0x0Fu) : (c & 0x07u);
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if (!IsContinuation(next)) return {c, 1};
        // Each continuation byte adds six low bits: for C3 A9, cp starts as 3 and becomes (3 << 6)
        // | 0x29 = 0xE9.
        cp = (cp << 6) | (next & 0x3Fu);
    }
    return {cp, length};
}

bool IsWhiteSpace(std::uint32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

bool EscapedByte(unsigned char c) {
    // Bytes from 128 up are caught here, so every byte of a multi-byte character is escaped on its
    // own: C3 A9 becomes "%c3%a9".
    if (c < 32 || c > 126) return true;
    switch (c) {
    case '@':
    case '&':
    case ';':
    case ':':
    case '<':
    case '>':
    case '=':
    case '?':
    case '"':
    case '\'':
    case '/':
    case '\\':
    case '!':
    case '#':
    case '%':
    case '+':
    case '$':
    case ',':
    case '{':
    case '}':
    case '|':
    case '^':
    case '[':
    case ']':
    case '`':
        return true;
    default:
        return false;
    }
}

} // namespace

std::string StringExtensions::RemoveFirstInstanceOfString(const std::string& value,
                                                          const std::string& removeString) {
    if (removeString.empty()) return value;
    const size_t at = value.find(removeString);
    if (at == std::string::npos) return value;
    return value.substr(0, at) + value.substr(at + removeString.size());
}

std::string StringExtensions::Truncate(const std::string& value, int maxLength) {
    if (value.empty()) return value;
    const size_t limit = maxLength < 0 ? 0 : static_cast<size_t>(maxLength);
    size_t count = 0;
    // i stands at the start of a character on every pass, so the cut cannot split one.
    for (size_t i = 0; i < value.size(); i += Decode(value, i).second) {
        // Reaching this with count at the limit means another character follows, so value really
        // is too long. "abc" with limit 2 stops at i = 2 and gives "ab"; with limit 3 the loop
        // ends first and value comes back whole.
        if (count == limit) return value.substr(0, i);
        ++count;
    }
    return value;
}

std::string StringExtensions::RemoveAllWhiteSpaces(const std::string& str) {
    std::string out;
    out.reserve(str.size());
    for (size_t i = 0; i < str.size();) {
        auto [cp, length] = Decode(str, i);
        if (!IsWhiteSpace(cp)) out.append(str, i, length);
        i += length;
    }
    return out;
}

std::string StringExtensions::EscapeURL(const std::string& url) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(url.size());
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        // EscapedByte returns false for a space, which would otherwise be copied unchanged.
        if (c == ' ') {
            out += "%20";
        } else if (EscapedByte(c)) {
            // A percent sign is escaped like the rest, so text that is already escaped gets
            // escaped again: "%20" becomes "%2520".
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string StringExtensions::ToTitleCase(const std::string& value) {
    return engine::Culture::ToTitleCaseInvariant(value);
}

std::string StringExtensions::ToCurrencySymbol(const std::string& isoCode) {
    // Both sides are upper-cased, so "eur" finds "EUR". Cultures can share a currency yet write it
    // differently, which makes the order of the list matter.
    const std::string wanted = engine::Culture::ToUpperInvariant(isoCode);
    for (const engine::SpecificCulture& culture : engine::PlatformCultures::Specific())
        if (engine::Culture::ToUpperInvariant(culture.region.isoCurrencySymbol) == wanted)
            return culture.region.currencySymbol;
    return isoCode;
}

std::string StringExtensions::FormatJson(const std::string& json, const std::string& /*indent*/) {
    if (json.empty()) return {};
    throw std::logic_error("FormatJson is not supported");
}

engine::DateTime StringExtensions::StringToDateTime(const std::string& value, engine::DateTime defaultValue) {
    if (value.empty()) return defaultValue;
    // The invariant culture is tried first so that text both cultures accept reads the same
    // whatever the current culture is.
    if (auto parsed = engine::DateTime::Parse(value, engine::Culture::Invariant())) return *parsed;
    if (auto parsed = engine::DateTime::Parse(value, engine::Culture::Current())) return *parsed;
    return defaultValue;
}

} // namespace templ
