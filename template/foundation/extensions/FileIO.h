#pragma once

#include <optional>
#include <string>
#include <vector>

namespace templ {

// Whole-file helpers on paths written with "/". File-system errors (rights, a full disk) are not caught:
// std::filesystem reports them by throwing.
class FileIO {
public:
    static std::string SlashesToPlatformSeparator(const std::string& path);
    static bool FolderExists(const std::string& path);
    // With any missing parent folders.
    static void CreateFolder(const std::string& path);
    static void EnsureFolderExists(const std::string& path);
    static bool FileExists(const std::string& path);
    // The whole file, replaced, as UTF-8 without a byte-order mark.
    static void WriteFile(const std::string& path, const std::string& body);
    // Each line followed by "\n", the whole file replaced.
    static void WriteAllLines(const std::string& path, const std::vector<std::string>& lines);
    // Absent when the file does not exist or cannot be read.
    static std::optional<std::string> ReadFile(const std::string& path);
    // Empty when the file does not exist; "\n" and "\r\n" both end a line.
    static std::vector<std::string> ReadAllLines(const std::string& path);
    // Nothing when the file does not exist.
    static void Deletefile(const std::string& path);
};

} // namespace templ
