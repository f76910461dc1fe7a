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

std::atomic<AtomicFile::Fault> fault{AtomicFile::Fault::None};

// One temporary name per target, so two writers of the same file must not overlap.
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

    std::filesystem::path temp = path;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(path, Reason(errno));
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(path, Reason(error));
    }
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        return Fail(path, Reason(error));
    }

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
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt; // e.g. a folder in the file's place
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

std::filesystem::path AtomicFile::KeepAside(const std::filesystem::path& path) {
    std::lock_guard lock(WriteMutex());
    for (int n = 1;; ++n) {
        std::filesystem::path aside = path;
        aside += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found) {
            continue;
        }
        if (::rename(path.c_str(), aside.c_str()) != 0) {
            Log::Error("Could not keep " + path.string() + " aside as " + aside.string() + ": " +
                       Reason(errno));
            return {};
        }
        return aside;
    }
}

void AtomicFile::SetFaultForTests(Fault value) {
    fault.store(value);
}

} // namespace engine
