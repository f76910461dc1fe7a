/*
 * Exercises saving, reading and setting aside files on disk, each test in the folder of its own
 * fixture. A test first puts a known state in place, through the class itself or as raw bytes,
 * then checks both the returned result and what is left in the folder. The simulated crash is a
 * static setting that outlasts one call, so the fixture puts it back after each test. Tests that
 * expect a failure start capturing the log before the failing call.
 */
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>

namespace engine {
namespace {

void WritePlain(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

class AtomicFileTest : public ::testing::Test {
protected:
    // An ASSERT that fails ends its test early, before the test's own reset; without this one the
    // fault would carry over into later tests.
    void TearDown() override { AtomicFile::SetFaultForTests(AtomicFile::Fault::None); }

    testing::TempFolder folder;
};

TEST_F(AtomicFileTest, WriteReplacesTheWholeFileAndLeavesNoTemporary) {
    auto path = folder / "data.json";
    ASSERT_TRUE(AtomicFile::Write(path, "a much longer first version"));
    // The explicit length 11 keeps the zero byte and the five bytes after it; built from the
    // literal alone, the string would end at "short".
    ASSERT_TRUE(AtomicFile::Write(path, std::string("short\0bytes", 11)));

    EXPECT_EQ(AtomicFile::Read(path), std::string("short\0bytes", 11));
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(folder.path)) {
        (void)e;
        ++entries;
    }
    // The one entry is data.json itself; a leftover temporary would make it two.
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
    // A file of zero bytes gives an empty string, which callers can tell from the missing value
    // above.
    EXPECT_EQ(AtomicFile::Read(folder / "empty"), "");
}

TEST_F(AtomicFileTest, CrashBeforeRenameKeepsTheOldFile) {
    auto path = folder / "save.json";
    ASSERT_TRUE(AtomicFile::Write(path, "old"));
    LogCapture log;

    AtomicFile::SetFaultForTests(AtomicFile::Fault::BeforeRename);
    EXPECT_FALSE(AtomicFile::Write(path, "new"));

    EXPECT_EQ(AtomicFile::Read(path), "old");
    // The new bytes reached the disk beside it; only the rename was lost.
    auto temp = path;
    // += appends to the file name, giving save.json.tmp beside the file; / would name a child of
    // it.
    temp += ".tmp";
    EXPECT_EQ(AtomicFile::Read(temp), "new");
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find(path.string()), std::string::npos);

    AtomicFile::SetFaultForTests(AtomicFile::Fault::None);
    // The temporary left by the lost rename must not block the next write, which uses it up.
    EXPECT_TRUE(AtomicFile::Write(path, "new"));
    EXPECT_EQ(AtomicFile::Read(path), "new");
    EXPECT_FALSE(std::filesystem::exists(temp));
}

TEST_F(AtomicFileTest, FailedWriteLogsPathAndReasonAndKeepsOldFile) {
    // A folder in the temporary file's place makes the write fail.
    auto path = folder / "prefs.json";
    ASSERT_TRUE(AtomicFile::Write(path, "old"));
    std::filesystem::create_directory(folder / "prefs.json.tmp");
    LogCapture log;

    EXPECT_FALSE(AtomicFile::Write(path, "new"));

    EXPECT_EQ(AtomicFile::Read(path), "old");
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Error)[0],
              "Could not write " + path.string() + ": " + std::strerror(EISDIR));
}

TEST_F(AtomicFileTest, KeepAsideTakesTheFirstFreeNumber) {
    auto path = folder / "prefs.json";
    WritePlain(path, "first");
    auto first = AtomicFile::KeepAside(path);
    // The first call moved the file away, so the name is free again; with -1 taken, the next copy
    // gets -2.
    WritePlain(path, "second");
    auto second = AtomicFile::KeepAside(path);

    EXPECT_EQ(first, folder / "prefs.json.corrupt-1");
    EXPECT_EQ(second, folder / "prefs.json.corrupt-2");
    EXPECT_EQ(AtomicFile::Read(first), "first");
    EXPECT_EQ(AtomicFile::Read(second), "second");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(AtomicFileTest, KeepAsideOfMissingFileLogsAndGivesEmptyPath) {
    LogCapture log;
    EXPECT_TRUE(AtomicFile::KeepAside(folder / "missing.json").empty());
    EXPECT_EQ(log.Count((folder / "missing.json").string()), 1);
}

} // namespace
} // namespace engine
