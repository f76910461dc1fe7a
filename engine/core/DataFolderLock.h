#pragma once

#include <filesystem>
#include <string>

namespace engine {

// An exclusive lock on a data folder (flock on "casework.lock" inside it), held until released or
// destroyed, so a second game on the same folder is refused instead of sharing its save and preferences.
// The operating system drops the lock when the process ends, however it ends. Two locks of one process
// on one folder refuse each other too.
class DataFolderLock {
public:
    static constexpr const char* FileName = "casework.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Releases any folder held, then locks this one. False with the reason in `error` when another
    // game holds the folder or the lock file cannot be made.
    bool Acquire(const std::filesystem::path& folder, std::string& error);
    void Release();
    bool IsHeld() const { return fd >= 0; }
    const std::filesystem::path& Folder() const { return folder; }

private:
    int fd = -1;
    std::filesystem::path folder;
};

} // namespace engine
