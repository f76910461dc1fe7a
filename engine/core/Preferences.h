#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The device's key-value preference store. A key holds one value of one type (int, float or text);
// setting it with another type replaces both. Reading a missing key, or a key of another type,
// gives the default.
//
// Writes live in memory until Save() or Close(), which write the file only when a value changed since
// it was read or last written. Open(file) binds the store to a file; before that
// (or after Close) it works in memory only and Save does nothing. The file is one JSON object,
// key -> {"type": "int" | "float" | "string", "value": ...}, written with AtomicFile.
//
// Every member is safe to call from any thread (SDK callbacks may read preferences off the main
// thread).
class Preferences {
public:
    // Binds the store to the file and loads it, replacing what is in memory (a store already open on
    // another file is saved first). A missing file gives an empty store. A file that does not parse
    // (nesting deeper than JsonLimits::MaxDepth, a number beyond its type's range) is logged as an
    // error naming it, kept aside with AtomicFile::KeepAside and the store starts empty; the next Save
    // writes a fresh file. A file that is there but cannot be read (no permission, too many open files,
    // an I/O error) is logged and left alone: the store starts empty in memory, and each Save first
    // reads the file again, writing nothing until that read succeeds (keys set or deleted meanwhile win
    // over the file's).
    static void Open(const std::filesystem::path& file);
    // Saves, then forgets every key and the file; the store is in memory only until opened again.
    static void Close();
    static bool IsOpen();
    static std::filesystem::path File();

    // Writes every key to the file now, when any changed. True when written, or when the store has no file;
    // false (logged) when the write fails or the file still cannot be read.
    static bool Save();

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

} // namespace engine
