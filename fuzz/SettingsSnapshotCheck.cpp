/*
 * Loads one input as a settings snapshot and judges it by Load's answer, not by the file's
 * presence, because a refused snapshot must stay where it is, unchanged. An accepted one is saved
 * and loaded into a second settings object, which must then equal the first.
 */
#include <exception>

#include "engine/core/AtomicFile.h"
#include "framework/remoteconfig/SettingsSnapshot.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "fuzz/FileBytes.h"
#include "fuzz/FuzzChecks.h"
#include "fuzz/FuzzWorld.h"

namespace fuzz {

namespace {

std::string Check(std::string_view bytes, framework::ZuvoFrameworkSettings& settings,
                  const std::filesystem::path& path) {
    if (!engine::AtomicFile::Write(path, bytes)) return "the input could not be written";
    const nlohmann::json before = settings.ToJson(true);
    if (!framework::SettingsSnapshot::Load(settings, false)) {
        if (settings.ToJson(true) != before) return "a refused snapshot changed the settings";
        if (BytesOf(path) != bytes) return "a refused snapshot changed the file";
        return {};
    }
    const nlohmann::json loaded = settings.ToJson(false);
    framework::SettingsSnapshot::Save(settings, false);
    // Starts from the shipped settings, not from a copy of the loaded ones, so a changed value
    // that Save left out shows up as a difference.
    framework::ZuvoFrameworkSettings again = framework::MakeShippedFrameworkSettings();
    if (!framework::SettingsSnapshot::Load(again, false)) return "the snapshot written back was refused";
    if (again.ToJson(false) != loaded) return "the snapshot written back loads differently";
    return {};
}

} // namespace

std::string CheckSettingsSnapshot(std::string_view input) {
    FuzzDataFolder();
    static framework::ZuvoFrameworkSettings* settings =
        new framework::ZuvoFrameworkSettings(framework::MakeShippedFrameworkSettings());
    // The path is worked out from the settings, so it is taken before a load can change them.
    const auto path = framework::SettingsSnapshot::PathOf(*settings);
    std::string failure;
    try {
        failure = Check(input, *settings, path);
    } catch (const std::exception& e) {
        failure = std::string("escaped exception: ") + e.what();
    }
    // Each input starts from the shipped settings.
    *settings = framework::MakeShippedFrameworkSettings();
    RemoveWithAside(path);
    return failure;
}

} // namespace fuzz
