#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// Whole-file reads and crash-safe whole-file writes. A write goes to a temporary file of its own beside
// the target ("<name>.<process id>-<n>.tmp", so two writers never share one), is flushed to the device
// (fsync), then renamed over the target, so a reader sees either the old bytes or the new ones, never a
// mix. Safe to call from any thread (writes are serialised).
class AtomicFile {
public:
    // Test seam: makes Write stop at a chosen point as if the process died there. Stays set until
    // set back to None.
    enum class Fault {
        None,
        BeforeRename, // the temporary file is written and flushed, the rename never happens
        ReadFails,    // every Read of an existing file fails as with too many open files (EMFILE)
    };

    // Creates missing parent folders. On failure logs an error naming the path and the reason,
    // returns false and leaves any previous file untouched.
    static bool Write(const std::filesystem::path& path, std::string_view bytes);

    // The file's bytes; empty when it is missing or cannot be read (nothing is logged).
    static std::optional<std::string> Read(const std::filesystem::path& path);
    // The same, with the reason when empty: `error` is no_such_file_or_directory for a missing file, any
    // other error means the file (or its folder) is there but could not be read.
    static std::optional<std::string> Read(const std::filesystem::path& path, std::error_code& error);

    // Renames a bad file to "<name>.corrupt-<n>" with the first free n from 1 to MaxKeptAside, so it
    // can be looked at later without blocking a fresh start. Returns the new path; empty (and logs an
    // error) when the rename fails, when a name cannot be checked (the folder cannot be searched) or
    // when every number is taken.
    static std::filesystem::path KeepAside(const std::filesystem::path& path);
    static constexpr int MaxKeptAside = 1000;

    static void SetFaultForTests(Fault fault);
};

} // namespace engine
