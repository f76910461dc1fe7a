#pragma once

#include <string>
#include <string_view>

namespace engine {

// What is never written in the clear: the values the game was given as secrets (SDK keys, tokens) and
// the values under secret-looking key names. Log lines, SDK call records and events.jsonl pass through
// Mask before they are kept or written. Process-wide, emptied by a new engine, safe from any thread.
class Secrets {
public:
    static constexpr std::string_view Masked = "***";

    // Remembers a secret value, and its URL-encoded form where that differs; empty values are ignored.
    static void AddValue(std::string_view value);
    // A key name whose values are secret although it holds none of the usual words.
    static void AddKey(std::string_view key);

    // Names are compared lower-cased with everything but letters and digits dropped ("X-Api-Key" is
    // "xapikey"). Secret: a name holding "secret", "token", "password", "passwd", "authorization" or
    // "credential"; a name ending in "key" after something else ("sdkKey", "api_key"; "key" alone names a
    // map entry, as in a crash report's custom keys); or an added name.
    static bool IsSecretKey(std::string_view key);

    // The text with every remembered value, and every value of a secret-looking name in a URL query
    // ("?token=..&b=.."), replaced by Masked.
    static std::string Mask(std::string_view text);
    // Mask in place; false when the text held nothing to mask.
    static bool MaskInPlace(std::string& text);

    // Forgets every added value and key.
    static void Reset();
};

} // namespace engine
