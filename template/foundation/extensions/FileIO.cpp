/*
 * Reads, writes, creates and deletes whole files and folders. Paths pass through P, which swaps
 * slashes for the platform's separator before std::filesystem or a stream sees them. Both writers
 * share OpenForWriting, and ReadAllLines splits what ReadFile returns.
 */
#include "template/foundation/extensions/FileIO.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/AtomicFile.h"

namespace templ {

namespace {

std::filesystem::path P(const std::string& path) {
    return FileIO::SlashesToPlatformSeparator(path);
}

// Opening already empties an existing file, and a failed open throws, so callers receive an open
// stream. Binary mode keeps "\n" from turning into "\r\n" on Windows.
std::ofstream OpenForWriting(const std::string& path) {
    std::ofstream out(P(path), std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::filesystem::filesystem_error("cannot write the file", P(path),
                                                std::make_error_code(std::errc::io_error));
    return out;
}

} // namespace

std::string FileIO::SlashesToPlatformSeparator(const std::string& path) {
    std::string out = path;
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    for (char& c : out)
        if (c == '/') c = separator;
    return out;
}

bool FileIO::FolderExists(const std::string& path) {
    return std::filesystem::is_directory(P(path));
}

void FileIO::CreateFolder(const std::string& path) {
    std::filesystem::create_directories(P(path));
}

void FileIO::EnsureFolderExists(const std::string& path) {
    if (!FolderExists(path)) CreateFolder(path);
}

bool FileIO::FileExists(const std::string& path) {
    // A folder at this path counts as no file, so ReadFile returns nothing for it and Deletefile
    // leaves it in place.
    return std::filesystem::is_regular_file(P(path));
}

void FileIO::WriteFile(const std::string& path, const std::string& body) {
    auto out = OpenForWriting(path);
    out << body;
}

void FileIO::WriteAllLines(const std::string& path, const std::vector<std::string>& lines) {
    auto out = OpenForWriting(path);
    for (const auto& line : lines)
        out << line << '\n';
}

std::optional<std::string> FileIO::ReadFile(const std::string& path) {
    if (!FileExists(path)) return std::nullopt;
    return engine::AtomicFile::Read(P(path));
}

std::vector<std::string> FileIO::ReadAllLines(const std::string& path) {
    std::vector<std::string> lines;
    auto text = ReadFile(path);
    if (!text) return lines;
    std::istringstream in(*text);
    std::string line;
    // A final line break adds no empty last line, but blank lines in between are kept:
    // "a\r\n\nb\n" gives "a", "" and "b".
    while (std::getline(in, line)) {
        // std::getline removes only the "\n", so the "\r" of a Windows line ending is still there.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

void FileIO::Deletefile(const std::string& path) {
    if (FileExists(path)) std::filesystem::remove(P(path));
}

} // namespace templ
