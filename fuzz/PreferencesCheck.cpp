/*
 * Runs one input through the preferences file and judges the outcome by whether the file is still
 * in place after Open. If it is gone, the input was refused and the aside copy must hold the same
 * bytes; if it stays, saving, reopening and saving again must give the same file twice.
 */
#include <exception>

#include "engine/core/AtomicFile.h"
#include "engine/core/Preferences.h"
#include "fuzz/FileBytes.h"
#include "fuzz/FuzzChecks.h"
#include "fuzz/FuzzWorld.h"

namespace fuzz {

namespace {

std::string Check(std::string_view bytes, const std::filesystem::path& file) {
    if (!engine::AtomicFile::Write(file, bytes)) return "the input could not be written";
    // Bound to this file already: Open reloads it without saving first.
    engine::Preferences::Open(file);
    if (!Exists(file)) {
        if (BytesOf(AsideOf(file)) != bytes) return "refused bytes were not kept aside untouched";
        return {};
    }
    if (BytesOf(file) != bytes) return "reading changed the file";
    if (!engine::Preferences::Save()) return "accepted preferences could not be saved";
    // The first save is the yardstick, not the input, which may be formatted differently from what
    // Save writes.
    const std::string first = BytesOf(file);
    engine::Preferences::Open(file);
    if (!Exists(file)) return "the saved file was refused";
    if (!engine::Preferences::Save()) return "reloaded preferences could not be saved";
    if (BytesOf(file) != first) return "the saved file reads back differently";
    return {};
}

} // namespace

std::string CheckPreferences(std::string_view input) {
    static const std::filesystem::path file = FuzzDataFolder() / "fuzz-prefs.json";
    std::string failure;
    try {
        failure = Check(input, file);
    } catch (const std::exception& e) {
        failure = std::string("escaped exception: ") + e.what();
    }
    RemoveWithAside(file);
    return failure;
}

} // namespace fuzz
