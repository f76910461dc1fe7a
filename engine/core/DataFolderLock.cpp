/*
 * Holds an exclusive flock on a file inside the data folder for as long as its descriptor stays
 * open; fd at -1 means nothing is held, and the members change only after the lock succeeds.
 */
#include "engine/core/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

DataFolderLock::~DataFolderLock() {
    Release();
}

bool DataFolderLock::Acquire(const std::filesystem::path& path, std::string& error) {
    Release();
    const std::filesystem::path file = path / FileName;
    int opened = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (opened < 0) {
        error = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    int result;
    do {
        // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting; a
        // signal interruption just retries.
        result = ::flock(opened, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Copied before close, which may overwrite errno.
        const int reason = errno;
        ::close(opened);
        error = reason == EWOULDBLOCK
                    ? "another game is already using the data folder " + path.string()
                    : "cannot lock the data folder " + path.string() + ": " + std::strerror(reason);
        return false;
    }
    fd = opened;
    folder = path;
    return true;
}

void DataFolderLock::Release() {
    if (fd < 0) return;
    ::close(fd); // closing the last descriptor drops the lock
    fd = -1;
    folder.clear();
}

} // namespace engine
