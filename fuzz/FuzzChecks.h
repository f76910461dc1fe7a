#pragma once

#include <string>
#include <string_view>

// The property each fuzz target checks on one input, shared by the libFuzzer targets (clang, `make fuzz`)
// and the replay of their seed corpora in the ordinary tests. Each answers the empty text when the
// property holds, else what broke; a crash or a sanitizer report is a failure too.
namespace fuzz {

// The save file through SaveService::Read: the first byte picks the form (odd: MessagePack). Refused
// bytes are kept aside untouched; accepted ones, written back, read back the same.
std::string CheckSaveFile(std::string_view input);
// The preferences file through Preferences::Open: refused bytes are kept aside untouched; accepted ones,
// saved, read back to the same file.
std::string CheckPreferences(std::string_view input);
// The settings snapshot file through SettingsSnapshot::Load: refused bytes leave the settings and the
// file as they were; accepted ones, saved again, load back to the same settings.
std::string CheckSettingsSnapshot(std::string_view input);
// The remote configuration document (the --remote-config file): accepted documents give values that,
// written as a document of texts, read back the same.
std::string CheckRemoteConfigFile(std::string_view input);
// One remote configuration value text read into the JSON field ("ReachLevelEvents"): refused text leaves
// the settings as they were; accepted text gives a field whose remote form reads back the same.
std::string CheckRemoteConfigValue(std::string_view input);

} // namespace fuzz
