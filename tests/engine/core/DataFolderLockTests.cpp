/*
 * Checks that a data folder has one holder at a time, both between two lock objects in one process
 * and between two processes. The second process is a forked child that reports over a pipe whether
 * it got the lock, then sleeps until it is killed. The last test goes through Application instead,
 * where a refused folder must leave Preferences closed and a later free folder must open it.
 */
#include "engine/core/DataFolderLock.h"

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// Another game: a child process that takes the folder's lock and holds it until killed.
class OtherGame {
public:
    // The pipe makes the parent wait: read blocks until the child has tried the lock, so a test
    // never races the child.
    explicit OtherGame(const std::filesystem::path& folder) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            // Lives in the child's endless loop, so no destructor runs and the lock lasts until
            // the process dies.
            DataFolderLock lock;
            std::string error;
            const char answer = lock.Acquire(folder, error) ? 'y' : 'n';
            if (::write(ready[1], &answer, 1) != 1) ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char answer = 0;
        // If the child ends without writing, read returns 0 and locked stays false.
        locked = ::read(ready[0], &answer, 1) == 1 && answer == 'y';
        ::close(ready[0]);
    }
    ~OtherGame() { Kill(); }
    // However the other game ends, its lock goes with it.
    void Kill() {
        // Covers a failed pipe or fork and a second call. With pid at -1, kill would signal every
        // process it may reach.
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }

    bool locked = false;

private:
    pid_t pid = -1;
};

TEST(DataFolderLockTest, OneHolderPerFolderAndReleaseFreesIt) {
    testing::TempFolder folder;
    DataFolderLock first, second;
    std::string error;
    ASSERT_TRUE(first.Acquire(folder.path, error)) << error;
    EXPECT_TRUE(first.IsHeld());
    EXPECT_TRUE(std::filesystem::exists(folder / DataFolderLock::FileName));

    EXPECT_FALSE(second.Acquire(folder.path, error));
    EXPECT_FALSE(second.IsHeld());
    EXPECT_EQ(error, "another game is already using the data folder " + folder.path.string());

    first.Release();
    EXPECT_TRUE(second.Acquire(folder.path, error)) << error;
    EXPECT_EQ(second.Folder(), folder.path);
}

TEST(DataFolderLockTest, AnotherProcessHoldingTheFolderRefusesItUntilItEnds) {
    testing::TempFolder folder;
    OtherGame other(folder.path);
    ASSERT_TRUE(other.locked);
    DataFolderLock lock;
    std::string error;
    EXPECT_FALSE(lock.Acquire(folder.path, error));
    EXPECT_NE(error.find("another game"), std::string::npos);
    other.Kill();
    EXPECT_TRUE(lock.Acquire(folder.path, error)) << error;
}

TEST(DataFolderLockTest, ALockFileThatCannotBeMadeIsARefusalWithItsReason) {
    testing::TempFolder folder;
    DataFolderLock lock;
    std::string error;
    // The parent folder does not exist and Acquire does not create it, so opening the file fails.
    EXPECT_FALSE(lock.Acquire(folder / "missing", error));
    EXPECT_NE(error.find("cannot open the lock file"), std::string::npos) << error;
}

TEST(DataFolderLockTest, ApplicationLeavesAFolderAnotherGameHoldsAndSaysWhy) {
    testing::TempFolder held, free;
    OtherGame other(held.path);
    ASSERT_TRUE(other.locked);
    // Must exist before the path is set, or the refusal's log line would be missed.
    LogCapture log;

    Application::SetPersistentDataPath(held.path);
    EXPECT_NE(Application::DataFolderError().find("another game is already using the data folder"),
              std::string::npos);
    EXPECT_EQ(log.Count("The data folder is not used: "), 1);
    // Nothing of this game reaches the other game's files.
    EXPECT_FALSE(Preferences::IsOpen());
    Preferences::SetInt("a", 1);
    Preferences::Save();
    // The Save above ran while Preferences was closed, so it must not have written a file here.
    EXPECT_FALSE(std::filesystem::exists(held / "prefs.json"));

    Application::SetPersistentDataPath(free.path);
    EXPECT_TRUE(Application::DataFolderError().empty());
    EXPECT_TRUE(Preferences::IsOpen());
    Preferences::Close();
}

} // namespace
} // namespace engine
