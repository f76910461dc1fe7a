/*
 * Replaces files whole, so that a reader finds either the old contents or the new rather than a
 * mix. Write fills a temporary file beside the target, syncs and closes it, renames it over the
 * target and then syncs the folder. KeepAside renames a file to a free numbered name and shares
 * one mutex with Write, while Read takes no lock because the rename swaps the file in one step.
 */
#include "engine/core/AtomicFile.h"

#include "engine/core/Log.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Atomic because any thread may be reading or writing files while a test sets it.
std::atomic<AtomicFile::Fault> fault{AtomicFile::Fault::None};

// Writes and keeping aside in this process go one at a time.
std::mutex& WriteMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string Reason(int error) {
    return std::strerror(error);
}

bool Fail(const std::filesystem::path& path, const std::string& reason) {
    Log::Error("Could not write " + path.string() + ": " + reason);
    return false;
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // A write may take only part of the bytes: if 60 of 100 go out, the next round sends the
        // other 40. EINTR means a signal came before anything was written, so the same piece is
        // tried again.
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a failure here does not undo the write, so it is not reported.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the working directory.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
    std::lock_guard lock(WriteMutex());
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return Fail(path, ec.message());
    }

    // A name no other writer uses, this process's or another's: a shared one would let one writer's
    // truncation reach the other's rename.
    static std::atomic<unsigned long> written{0};
    // The temporary file sits in the target's own folder because a rename cannot cross file
    // systems.
    std::filesystem::path temp = path;
    // Appended piece by piece: GCC 12 warns -Wrestrict falsely on "literal" + temporary.
    std::string suffix(".");
    // For save.json in process 4242 the first write uses save.json.4242-0.tmp.
    suffix.append(std::to_string(::getpid())).append("-").append(std::to_string(written.fetch_add(1)));
    suffix.append(".tmp");
    temp += suffix;
    // O_EXCL makes the open fail if the name already exists, rather than write into another file.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(path, Reason(errno));
    // The bytes must be on disk before the rename, or a power cut could leave the target's name on
    // an empty or partial file.
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        // Saved at once, since close and unlink may overwrite errno.
        int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(path, Reason(error));
    }
    // Some file systems report a failed write only at close, so the rename waits for this result
    // too.
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        return Fail(path, Reason(error));
    }

    // Leaves the temporary file behind and the target untouched, as a process that died at this
    // point would.
    if (fault.load() == Fault::BeforeRename) return Fail(path, "simulated crash before rename");

    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        return Fail(path, Reason(error));
    }
    SyncFolder(folder);
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
    std::error_code ignored;
    return Read(path, ignored);
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, std::error_code& error) {
    error.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::error_code(errno, std::generic_category());
        return std::nullopt;
    }
    // Tested after the open, so a missing file still reports its own error and only an existing
    // one gets the simulated failure.
    if (fault.load() == Fault::ReadFails) {
        ::close(fd);
        error = std::error_code(EMFILE, std::generic_category());
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::error_code(errno, std::generic_category()); // e.g. a folder in the file's place
            ::close(fd);
            return std::nullopt;
        }
        // End of file. An empty file thus returns an empty string, which callers can tell from a
        // failed read.
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

std::filesystem::path AtomicFile::KeepAside(const std::filesystem::path& path) {
    // Held over both the check and the rename: two threads that found the same number free would
    // otherwise rename onto one name, and the second would replace the first's file.
    std::lock_guard lock(WriteMutex());
    for (int n = 1; n <= MaxKeptAside; ++n) {
        std::filesystem::path aside = path;
        aside += ".corrupt-" + std::to_string(n);
        struct stat info;
        // lstat looks at the name itself, so a symbolic link to nowhere also counts as taken.
        if (::lstat(aside.c_str(), &info) == 0) continue; // taken
        if (errno != ENOENT) {
            // A folder that cannot be searched answers the same for every number.
            Log::Error("Could not keep " + path.string() + " aside: cannot check " + aside.string() + ": " +
                       Reason(errno));
            return {};
        }
        if (::rename(path.c_str(), aside.c_str()) != 0) {
            Log::Error("Could not keep " + path.string() + " aside as " + aside.string() + ": " +
                       Reason(errno));
            return {};
        }
        return aside;
    }
    Log::Error("Could not keep " + path.string() + " aside: every name up to .corrupt-" +
               std::to_string(MaxKeptAside) + " is taken");
    return {};
}

void AtomicFile::SetFaultForTests(Fault value) {
    fault.store(value);
}

} // namespace engine
