/*
 * Tests saving and loading of files that must stay whole: new bytes go to a temporary file beside
 * the target, which is then renamed over it, so a reader finds the old bytes or the new ones.
 * Failures come from real obstacles, such as a folder in the file's place, or from a fault set
 * through a static call, which the fixture clears after each test. Log captures check what a
 * failure reports. The last tests move a file aside under a numbered name and check that the
 * search for a free number ends.
 */
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

void WritePlain(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The temporary files left beside `path` (by an interrupted write).
std::vector<std::filesystem::path> Temporaries(const std::filesystem::path& path) {
    // For save.json this matches names such as save.json.X.tmp, so neither the target itself nor a
    // copy like save.json.corrupt-1 counts. The order is whatever the directory iterator gives.
    std::vector<std::filesystem::path> found;
    const std::string prefix = path.filename().string() + ".";
    for (auto& e : std::filesystem::directory_iterator(path.parent_path())) {
        const std::string name = e.path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(".tmp")) found.push_back(e.path());
    }
    return found;
}

class AtomicFileTest : public ::testing::Test {
protected:
    // The fault is static state that outlives a test, so it is cleared here even when a failed
    // ASSERT leaves the test early.
    void TearDown() override { AtomicFile::SetFaultForTests(AtomicFile::Fault::None); }

    testing::TempFolder folder;
};

TEST_F(AtomicFileTest, WriteReplacesTheWholeFileAndLeavesNoTemporary) {
    auto path = folder / "data.json";
    ASSERT_TRUE(AtomicFile::Write(path, "a much longer first version"));
    // Shorter than the first text and with a zero byte inside, so leftover old bytes or a cut at
    // the zero would show. The length 11 is 5 + 1 + 5.
    ASSERT_TRUE(AtomicFile::Write(path, std::string("short\0bytes", 11)));

    EXPECT_EQ(AtomicFile::Read(path), std::string("short\0bytes", 11));
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(folder.path)) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(AtomicFileTest, WriteCreatesMissingFolders) {
    auto path = folder.path / "a" / "b" / "data.json";
    ASSERT_TRUE(AtomicFile::Write(path, "x"));
    EXPECT_EQ(AtomicFile::Read(path), "x");
}

TEST_F(AtomicFileTest, ReadOfMissingFileOrFolderIsEmpty) {
    EXPECT_FALSE(AtomicFile::Read(folder / "missing.json").has_value());
    EXPECT_FALSE(AtomicFile::Read(folder.path).has_value());
    WritePlain(folder / "empty", "");
    // An empty file gives a value with no bytes, not a missing value, so the two cases stay
    // distinct.
    EXPECT_EQ(AtomicFile::Read(folder / "empty"), "");
}

TEST_F(AtomicFileTest, CrashBeforeRenameKeepsTheOldFile) {
    auto path = folder / "save.json";
    ASSERT_TRUE(AtomicFile::Write(path, "old"));
    LogCapture log;

    // Unlike a failure the process survives, this fault leaves the temporary file behind, as a
    // process dying at that point would.
    AtomicFile::SetFaultForTests(AtomicFile::Fault::BeforeRename);
    EXPECT_FALSE(AtomicFile::Write(path, "new"));

    EXPECT_EQ(AtomicFile::Read(path), "old");
    // The new bytes reached the disk beside it; only the rename was lost.
    const auto left = Temporaries(path);
    ASSERT_EQ(left.size(), 1u);
    const auto temp = left[0];
    EXPECT_EQ(AtomicFile::Read(temp), "new");
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find(path.string()), std::string::npos);

    AtomicFile::SetFaultForTests(AtomicFile::Fault::None);
    EXPECT_TRUE(AtomicFile::Write(path, "new"));
    EXPECT_EQ(AtomicFile::Read(path), "new");
    // The new write took a name of its own; the one left by the crash is not reused.
    EXPECT_EQ(Temporaries(path), left);
}

TEST_F(AtomicFileTest, FailedWriteLogsPathAndReasonAndLeavesWhatWasThere) {
    // A folder in the file's place makes the rename fail.
    auto path = folder / "prefs.json";
    std::filesystem::create_directory(path);
    WritePlain(path / "inside", "old");
    LogCapture log;

    EXPECT_FALSE(AtomicFile::Write(path, "new"));

    EXPECT_EQ(AtomicFile::Read(path / "inside"), "old");
    // The rename failed but the process lived on, so the write has to remove its own temporary
    // file.
    EXPECT_TRUE(Temporaries(path).empty());
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Error)[0],
              "Could not write " + path.string() + ": " + std::strerror(EISDIR));
}

TEST_F(AtomicFileTest, ReadTellsAMissingFileFromOneThatCannotBeRead) {
    std::error_code error;
    EXPECT_FALSE(AtomicFile::Read(folder / "missing.json", error).has_value());
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(AtomicFile::Read(folder.path, error).has_value());
    EXPECT_EQ(error, std::errc::is_a_directory);

    WritePlain(folder / "there", "x");
    AtomicFile::SetFaultForTests(AtomicFile::Fault::ReadFails);
    EXPECT_FALSE(AtomicFile::Read(folder / "there", error).has_value());
    EXPECT_EQ(error, std::errc::too_many_files_open);
    AtomicFile::SetFaultForTests(AtomicFile::Fault::None);
    // error still holds the previous failure here, so the check after this one shows that a
    // successful read clears it.
    EXPECT_EQ(AtomicFile::Read(folder / "there", error), "x");
    EXPECT_FALSE(error);
}

// Two processes writing one file while a third reads it: every read is one writer's whole bytes.
TEST_F(AtomicFileTest, TwoWritingProcessesNeverShowAReaderAnEmptyOrMixedFile) {
    const auto path = folder / "Save.dat";
    // Equal lengths and one repeated letter each, so a short, empty or mixed read matches neither
    // string.
    const std::string a(8192, 'a'), b(8192, 'b');
    // Written before the forks so that even the first read finds a file.
    ASSERT_TRUE(AtomicFile::Write(path, a));
    std::vector<pid_t> writers;
    for (const std::string* bytes : {&a, &b}) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child leaves through _exit, so it never returns into its copy of the test and runs
        // none of the cleanup that belongs to the parent.
        if (pid == 0) {
            for (int i = 0; i < 150; ++i)
                AtomicFile::Write(path, *bytes);
            ::_exit(0);
        }
        writers.push_back(pid);
    }
    int bad = 0, reads = 0;
    for (;;) {
        auto read = AtomicFile::Read(path);
        ++reads;
        if (!read || (*read != a && *read != b)) ++bad;
        int status = 0;
        // Only the writer at the front is polled, once every 16 reads and without blocking. When
        // it is reaped, the next moves to the front, and reading goes on until both are gone.
        if (reads % 16 == 0 && ::waitpid(writers[0], &status, WNOHANG) == writers[0]) {
            writers.erase(writers.begin());
            if (writers.empty()) break;
        }
    }
    EXPECT_EQ(bad, 0) << "of " << reads << " reads";
    EXPECT_TRUE(Temporaries(path).empty());
}

TEST_F(AtomicFileTest, KeepAsideTakesTheFirstFreeNumber) {
    auto path = folder / "prefs.json";
    WritePlain(path, "first");
    auto first = AtomicFile::KeepAside(path);
    WritePlain(path, "second");
    auto second = AtomicFile::KeepAside(path);

    EXPECT_EQ(first, folder / "prefs.json.corrupt-1");
    EXPECT_EQ(second, folder / "prefs.json.corrupt-2");
    EXPECT_EQ(AtomicFile::Read(first), "first");
    EXPECT_EQ(AtomicFile::Read(second), "second");
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Each case once looped for ever: an answer other than "not found" must end the search.
TEST_F(AtomicFileTest, KeepAsideEndsWhenANameCannotBeChecked) {
    // The aside name is longer than a file name may be.
    const auto longName = folder / std::string(250, 'n');
    // The 250 letters fit the usual limit of 255 bytes for a file name, but with ".corrupt-1"
    // added the name has 260.
    WritePlain(longName, "kept");
    // A folder that is a loop of links cannot be searched.
    std::filesystem::create_directory_symlink(folder / "loop", folder / "loop");
    for (const auto& path : {longName, folder.path / "loop" / "prefs.json"}) {
        LogCapture log;
        EXPECT_TRUE(AtomicFile::KeepAside(path).empty()) << path;
        ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u) << path;
        EXPECT_NE(log.Texts(LogLevel::Error)[0].find("cannot check"), std::string::npos);
    }
    EXPECT_EQ(AtomicFile::Read(longName), "kept");
}

TEST_F(AtomicFileTest, KeepAsideGivesUpWhenEveryNumberIsTaken) {
    auto path = folder / "prefs.json";
    // Takes every number from 1 up to and including the limit, so a search that went one too far
    // would find a free name and fail the test.
    for (int n = 1; n <= AtomicFile::MaxKeptAside; ++n)
        WritePlain(folder / ("prefs.json.corrupt-" + std::to_string(n)), "");
    WritePlain(path, "latest");
    LogCapture log;
    EXPECT_TRUE(AtomicFile::KeepAside(path).empty());
    EXPECT_EQ(log.Count("is taken"), 1);
    EXPECT_EQ(AtomicFile::Read(path), "latest");
}

TEST_F(AtomicFileTest, KeepAsideOfMissingFileLogsAndGivesEmptyPath) {
    LogCapture log;
    EXPECT_TRUE(AtomicFile::KeepAside(folder / "missing.json").empty());
    EXPECT_EQ(log.Count((folder / "missing.json").string()), 1);
}

} // namespace
} // namespace engine
