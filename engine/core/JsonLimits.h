#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The nesting bound of every JSON or MessagePack document that comes from outside the process: the save
// file, the preferences, the settings snapshot, remote configuration values and the --remote-config file,
// and every later reader of outside text (level sets, keys sheets). nlohmann parses JSON text without
// recursion, but its MessagePack reader, copies, comparisons and dumps recurse once per level, so a
// document nested a few ten thousand deep overflows the stack. Every such reader must run the matching
// check before it hands the bytes to nlohmann, and refuse the document when the check answers a reason.
//
// The checks themselves never recurse and read each byte once.
class JsonLimits {
public:
    // Arrays and objects inside one another, the outermost counting as 1. The deepest document of our own
    // (the settings) nests 5 levels.
    static constexpr int MaxDepth = 64;

    // The reason the JSON text nests too deep, or none. Text that is no JSON at all passes: the parser
    // refuses it with its own reason.
    static std::optional<std::string> CheckText(std::string_view text);
    // The same for MessagePack bytes; bytes cut short pass, for the reader to refuse.
    static std::optional<std::string> CheckMessagePack(std::string_view bytes);
    // The same for a document already parsed (values that arrive as JSON rather than as text).
    static std::optional<std::string> CheckValue(const nlohmann::json& value);

    // A JSON number read into a float: true for a finite number that rounds to a finite float, false
    // beyond (it would become infinity, which JSON cannot carry back). The shortest text of the largest
    // float reads back a little above it, and is taken as that float.
    static bool ToFloat(double value, float& out);
};

} // namespace engine
