/*
 * File helpers shared by the fuzz checks, to look at a file and its aside copy and to delete both
 * between inputs.
 */
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/AtomicFile.h"

namespace fuzz {

// An unreadable file gives empty text, just as an empty one does.
inline std::string BytesOf(const std::filesystem::path& path) {
    auto bytes = engine::AtomicFile::Read(path);
    return bytes ? *bytes : std::string();
}

// An error counts as absent: this overload returns false instead of throwing.
inline bool Exists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

// The file and the first copy kept aside beside it, gone before the next input.
inline void RemoveWithAside(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    std::filesystem::path aside = path;
    aside += ".corrupt-1";
    std::filesystem::remove_all(aside, ignored);
}

inline std::filesystem::path AsideOf(const std::filesystem::path& path) {
    std::filesystem::path aside = path;
    aside += ".corrupt-1";
    return aside;
}

} // namespace fuzz
