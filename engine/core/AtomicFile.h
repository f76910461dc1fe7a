#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and crash-safe whole-file writes. A write goes to "<name>.tmp" beside the target,
// is flushed to the device (fsync), then renamed over the target, so a reader sees either the old
// bytes or the new ones, never a mix. Safe to call from any thread (writes are serialised).
class AtomicFile {
public:
    // Test seam: makes Write stop at a chosen point as if the process died there. Stays set until
    // set back to None.
    enum class Fault {
        None,
        BeforeRename, // the temporary file is written and flushed, the rename never happens
    };

    // Creates missing parent folders. On failure logs an error naming the path and the reason,
    // returns false and leaves any previous file untouched.
    static bool Write(const std::filesystem::path& path, std::string_view bytes);

    // The file's bytes; empty when it is missing or cannot be read (nothing is logged).
    static std::optional<std::string> Read(const std::filesystem::path& path);

    // Renames a bad file to "<name>.corrupt-<n>" with the first free n from 1, so it can be looked at
    // later without blocking a fresh start. Returns the new path; empty (and logs an error) when the
    // rename fails.
    static std::filesystem::path KeepAside(const std::filesystem::path& path);

    static void SetFaultForTests(Fault fault);
};

} // namespace engine
