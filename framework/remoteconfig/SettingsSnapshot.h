#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace framework {

class ZuvoFrameworkSettings;

// The settings snapshot file: the settings' JSON text (secrets left out) held as the one string object
// of the object serialization stream format:
//   0x00 | root id 1 | header id -1 | major 1 | minor 0     (32-bit little-endian each)
//   0x06 | object id 1 | UTF-8 byte count (7-bit groups, low group first) | UTF-8 bytes
//   0x0B
// Read accepts exactly that layout and nothing else.
class SettingsSnapshot {
public:
    static std::string Encode(std::string_view text);
    // The string, or none with the reason in `error`.
    static std::optional<std::string> Decode(std::string_view bytes, std::string& error);

    // The persistent data folder + "/" + the settings' name + ".pso".
    static std::filesystem::path PathOf(const ZuvoFrameworkSettings& settings);

    // withLog: the remote-configuration copy's debug lines. Failures are logged either way.
    static void Save(const ZuvoFrameworkSettings& settings, bool withLog);
    // False when there is no file, or when it is refused (logged; the settings are then unchanged).
    static bool Load(ZuvoFrameworkSettings& settings, bool withLog);
};

} // namespace framework
