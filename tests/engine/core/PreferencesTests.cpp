/*
 * Drives the preferences store through its static functions and checks both what it answers and
 * what its file holds. The store is one process-wide object, so every test starts and ends with it
 * closed. Values set are held in memory and reach the file on Save or Close, while Open reads the
 * file again; the tests build restarts and crashes from these calls. Faults set on AtomicFile
 * imitate a file that cannot be read or a save cut short, and they stay on until cleared.
 */
#include "engine/core/AtomicFile.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "support/TempFolder.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

namespace engine {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { Preferences::Close(); }
    void TearDown() override {
        // The fault is cleared first, because Close writes unsaved changes and would otherwise run
        // into it.
        AtomicFile::SetFaultForTests(AtomicFile::Fault::None);
        Preferences::Close();
    }

    // A new process: what is in memory is gone and the file is read again. Opening the file the
    // store is already bound to reloads it without saving.
    void Crash() { Preferences::Open(file); }
    // An orderly end: Close saves what changed before the file is read again, whereas Crash drops
    // it.
    void Restart() {
        Preferences::Close();
        Preferences::Open(file);
    }

    // Replaces the file behind the store's back. Binary mode keeps the bytes exactly as given, and
    // the stream is closed on return, so the store can read them at once.
    void WriteFile(const std::string& bytes) {
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }

    testing::TempFolder folder;
    // Declared after `folder`, which its initializer uses.
    std::filesystem::path file = folder / "prefs.json";
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
    Preferences::Open(file);
    Preferences::SetInt("ZuvoFramework.IsNewUser", 1);
    Preferences::SetInt("min", std::numeric_limits<int>::min());
    Preferences::SetInt("max", std::numeric_limits<int>::max());
    Preferences::SetFloat("volume", 0.1f);
    // JSON has no number for NaN or infinity, so these two need some other form in the file.
    Preferences::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Preferences::SetFloat("-inf", -std::numeric_limits<float>::infinity());
    Preferences::SetFloat("largest", std::numeric_limits<float>::max()); // its short text is above it
    Preferences::SetString("name", "Détective \"Ωmega\"\n");
    Preferences::SetString("empty", "");

    Restart();

    EXPECT_EQ(Preferences::GetInt("ZuvoFramework.IsNewUser"), 1);
    EXPECT_EQ(Preferences::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(Preferences::GetInt("max"), std::numeric_limits<int>::max());
    // Compared exactly: the text in the file must lead back to the very same float.
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
    // NaN is not equal even to itself, so it needs isnan.
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan")));
    EXPECT_EQ(Preferences::GetFloat("-inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(Preferences::GetFloat("largest"), std::numeric_limits<float>::max());
    EXPECT_EQ(Preferences::GetString("name"), "Détective \"Ωmega\"\n");
    EXPECT_TRUE(Preferences::HasKey("empty"));
    // An empty string is a stored value, so the default is not used.
    EXPECT_EQ(Preferences::GetString("empty", "default"), "");
}

TEST_F(PreferencesTest, SavedValuesSurviveACrashAndUnsavedOnesAreLost) {
    Preferences::Open(file);
    Preferences::SetInt("RatingService.CheckCount", 3);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("RatingService.CheckCount", 4);
    Preferences::SetString("NewInstallSentKey", "1");

    // The count of 4 and the new key were set after the Save, so they exist only in memory and go
    // here.
    Crash();

    EXPECT_EQ(Preferences::GetInt("RatingService.CheckCount"), 3);
    EXPECT_FALSE(Preferences::HasKey("NewInstallSentKey"));
}

// Works on the memory-only store, with no file opened. Types are not converted: the int 7 is not
// read as 7.0, nor the text "12" as 12.
TEST_F(PreferencesTest, MissingKeyOrOtherTypeGivesTheDefault) {
    Preferences::SetInt("i", 7);
    Preferences::SetFloat("f", 2.5f);
    Preferences::SetString("s", "12");

    EXPECT_EQ(Preferences::GetInt("missing"), 0);
    EXPECT_EQ(Preferences::GetInt("missing", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("missing"), 0.0f);
    EXPECT_EQ(Preferences::GetString("missing"), "");

    EXPECT_EQ(Preferences::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetString("i", "d"), "d");
    EXPECT_EQ(Preferences::GetInt("f", -1), -1);
    EXPECT_EQ(Preferences::GetString("f", "d"), "d");
    EXPECT_EQ(Preferences::GetInt("s", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("s", -1.0f), -1.0f);

    // A new type replaces the old one.
    Preferences::SetString("i", "text");
    EXPECT_EQ(Preferences::GetInt("i", -1), -1);
    EXPECT_EQ(Preferences::GetString("i"), "text");
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllLastAcrossRestart) {
    Preferences::Open(file);
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Preferences::SetInt("c", 3);
    // Puts all three keys in the file, so the deletion of "b" has to reach the disk and not just
    // memory.
    Preferences::Save();

    Preferences::DeleteKey("b");
    Preferences::DeleteKey("not there");
    EXPECT_FALSE(Preferences::HasKey("b"));
    Restart();
    EXPECT_TRUE(Preferences::HasKey("a"));
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_TRUE(Preferences::HasKey("c"));

    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("a"));
    Restart();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_FALSE(Preferences::HasKey("c"));
}

TEST_F(PreferencesTest, FileIsOneJsonObjectOfTypedValues) {
    Preferences::Open(file);
    Preferences::SetInt("n", 5);
    Preferences::SetFloat("f", 0.1f);
    Preferences::SetString("s", "x");
    ASSERT_TRUE(Preferences::Save());

    auto doc = nlohmann::json::parse(*AtomicFile::Read(file));
    // Parsed documents are compared, so spacing and key order do not matter. The number does: it
    // must be written as 0.1, since the float widened to a double, 0.10000000149..., would not be
    // equal.
    EXPECT_EQ(doc, nlohmann::json::parse(R"({
        "n": {"type": "int", "value": 5},
        "f": {"type": "float", "value": 0.1},
        "s": {"type": "string", "value": "x"}
    })"));
}

// Saving costs a write and an fsync, so a store whose values are as read writes nothing: not at
// Save, not at Close. The file is written by hand in a form the store never writes, so any write shows.
TEST_F(PreferencesTest, NothingIsWrittenWhenNoValueChanged) {
    const std::string written = R"({"a":{"type":"int","value":1},"s":{"type":"string","value":"x"}})";
    struct Case {
        const char* what;
        void (*touch)();
        bool writes;
    };
    const Case cases[] = {
        {"only reads", [] { Preferences::GetInt("a"); }, false},
        {"the same values set again", [] { Preferences::SetInt("a", 1), Preferences::SetString("s", "x"); },
         false},
        {"a missing key deleted", [] { Preferences::DeleteKey("missing"); }, false},
        {"a changed value", [] { Preferences::SetInt("a", 2); }, true},
        {"a new key", [] { Preferences::SetFloat("f", 0.5f); }, true},
        {"another type for a key", [] { Preferences::SetString("a", "1"); }, true},
        {"a key deleted", [] { Preferences::DeleteKey("s"); }, true},
        {"every key deleted", [] { Preferences::DeleteAll(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(written);
        Preferences::Open(file);
        c.touch();
        // Save reports success when there was nothing to write, too.
        EXPECT_TRUE(Preferences::Save());
        Preferences::Close();
        // Any write by the store changes the bytes, even one that leaves the values the same.
        EXPECT_EQ(*AtomicFile::Read(file) != written, c.writes);
    }

    // With no file and nothing set, none is made.
    std::filesystem::remove(file);
    Preferences::Open(file);
    EXPECT_TRUE(Preferences::Save());
    Preferences::Close();
    EXPECT_FALSE(std::filesystem::exists(file));

    // After a write, a second save with nothing new leaves that file alone.
    Preferences::Open(file);
    Preferences::SetInt("a", 3);
    ASSERT_TRUE(Preferences::Save());
    // The store holds a = 3 while the file now says 1. A needless second write would replace this
    // text, so finding it untouched proves there was none.
    WriteFile(written);
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(*AtomicFile::Read(file), written);
}

TEST_F(PreferencesTest, MissingFileStartsEmpty) {
    LogCapture log;
    Preferences::Open(file);
    EXPECT_TRUE(Preferences::IsOpen());
    EXPECT_FALSE(Preferences::HasKey("anything"));
    // A missing file is the normal first start, not an error.
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(PreferencesTest, CorruptFileIsLoggedKeptAsideAndStartsEmpty) {
    const std::vector<std::string> corrupt = {
        "{\"ZuvoFramework.IsNewUser\": {\"type\": \"int\", \"val",           // cut short
        "[1, 2, 3]",                                                         // not an object
        R"({"a": 5})",                                                       // entry not typed
        R"({"a": {"type": "int", "value": "5"}})",                           // wrong value kind
        R"({"a": {"type": "int", "value": 3000000000}})",                    // out of range
        R"({"a": {"type": "bool", "value": true}})",                         // unknown type
        std::string("{\"a\": {\"type\": \"string\", \"value\": \"\xff\"}}"), // not UTF-8
        R"({"a": {"type": "float", "value": 1e39}})",                        // beyond a float
        std::string(100000, '[') + std::string(100000, ']'),                 // nested too deep
    };
    for (const auto& bytes : corrupt) {
        SCOPED_TRACE(bytes);
        // Closed before the folder is emptied, so the store of the last round is no longer bound
        // to the file when the next bad one is written. Emptying the folder also frees the name
        // ending in -1, which each round expects.
        Preferences::Close();
        std::filesystem::remove_all(folder.path);
        std::filesystem::create_directories(folder.path);
        WriteFile(bytes);
        LogCapture log;

        Preferences::Open(file);

        auto errors = log.Texts(LogLevel::Error);
        // Must stop here on failure, because errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u);
        auto aside = folder / "prefs.json.corrupt-1";
        // Only the start and end are checked; the reason between them differs from case to case.
        EXPECT_TRUE(errors[0].starts_with("Could not load preferences from " + file.string() + " ("));
        EXPECT_TRUE(
            errors[0].ends_with("; kept it aside as " + aside.string() + "; starting with no preferences"));
        EXPECT_EQ(AtomicFile::Read(aside), bytes);
        EXPECT_FALSE(Preferences::HasKey("a"));
        EXPECT_FALSE(Preferences::HasKey("ZuvoFramework.IsNewUser"));

        // The store carries on and writes a fresh file.
        Preferences::SetInt("a", 1);
        // The Close in here writes the new file, and the Open reads it back without the corrupt
        // contents.
        Restart();
        EXPECT_EQ(Preferences::GetInt("a"), 1);
    }
}

TEST_F(PreferencesTest, FileThatCannotBeReadIsNeitherKeptAsideNorWrittenOverUntilItReads) {
    Preferences::Open(file);
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    ASSERT_TRUE(Preferences::Save());
    const auto before = AtomicFile::Read(file);
    Preferences::Close();

    // Set before Open, so the store starts without knowing what the file holds.
    AtomicFile::SetFaultForTests(AtomicFile::Fault::ReadFails);
    LogCapture log;
    Preferences::Open(file);
    EXPECT_EQ(log.Count("Could not read preferences from " + file.string()), 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.corrupt-1"));
    EXPECT_FALSE(Preferences::HasKey("a"));
    // The file still says 2 for this key, which the store has not been able to see.
    Preferences::SetInt("b", 20);
    // Writing now would lose "a", which is in the file but not in memory, so the save has to fail.
    EXPECT_FALSE(Preferences::Save());
    AtomicFile::SetFaultForTests(AtomicFile::Fault::None);
    EXPECT_EQ(AtomicFile::Read(file), before);

    // Once the file reads again, the save keeps its keys and what was set meanwhile.
    EXPECT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    EXPECT_EQ(Preferences::GetInt("b"), 20);
}

TEST_F(PreferencesTest, DeletesMadeWhileTheFileCannotBeReadWinOverItsContents) {
    Preferences::Open(file);
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Preferences::SetInt("c", 3);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Close();

    // The last change to each key decides. "b" is deleted; "c" is set to 30 and then deleted, so
    // it goes; "d" is deleted and then set, so it stays with 4; "a" is untouched and comes from
    // the file.
    AtomicFile::SetFaultForTests(AtomicFile::Fault::ReadFails);
    Preferences::Open(file);
    Preferences::DeleteKey("b");
    Preferences::SetInt("c", 30);
    Preferences::DeleteKey("c");
    Preferences::DeleteKey("d");
    Preferences::SetInt("d", 4);
    AtomicFile::SetFaultForTests(AtomicFile::Fault::None);
    ASSERT_TRUE(Preferences::Save());

    // Checked before the restart as well, because the merged result must be in memory and not only
    // in the file.
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_FALSE(Preferences::HasKey("c"));
    EXPECT_EQ(Preferences::GetInt("d"), 4);
    Restart();
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_FALSE(Preferences::HasKey("c"));
    EXPECT_EQ(Preferences::GetInt("d"), 4);

    // Delete all, then a key set afterwards is the only one left.
    Preferences::Close();
    AtomicFile::SetFaultForTests(AtomicFile::Fault::ReadFails);
    Preferences::Open(file);
    // The file holds "a" and "d", which the store has not read, so it must remember that
    // everything was deleted and not merely clear its empty memory.
    Preferences::DeleteAll();
    Preferences::SetInt("e", 5);
    AtomicFile::SetFaultForTests(AtomicFile::Fault::None);
    // The fault is gone, so the Close in here merges and saves: the delete drops the file's keys,
    // and "e", set later, stays.
    Restart();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_FALSE(Preferences::HasKey("d"));
    EXPECT_EQ(Preferences::GetInt("e"), 5);
}

TEST_F(PreferencesTest, FolderInTheFilesPlaceIsLeftAloneAndNeverWrittenOver) {
    // A folder cannot be read as a file. That counts as unreadable, not corrupt, so it is not
    // moved aside, and saving fails for as long as it is there.
    std::filesystem::create_directory(file);
    LogCapture log;

    Preferences::Open(file);

    EXPECT_EQ(log.Count("Could not read preferences from " + file.string()), 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.corrupt-1"));
    Preferences::SetInt("a", 1);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST_F(PreferencesTest, InterruptedSaveLeavesTheLastGoodFile) {
    Preferences::Open(file);
    Preferences::SetInt("RatingService.ShowCount", 1);
    ASSERT_TRUE(Preferences::Save());
    auto before = AtomicFile::Read(file);

    Preferences::SetInt("RatingService.ShowCount", 2);
    // The save fails before the new contents take the old file's place.
    AtomicFile::SetFaultForTests(AtomicFile::Fault::BeforeRename);
    LogCapture log;
    EXPECT_FALSE(Preferences::Save());
    // One message names the file, so a failed save is reported once.
    EXPECT_EQ(log.Count(file.string()), 1);
    AtomicFile::SetFaultForTests(AtomicFile::Fault::None);

    EXPECT_EQ(AtomicFile::Read(file), before);
    // Drops the 2 still held in memory, so the value read next comes from the file.
    Crash();
    EXPECT_EQ(Preferences::GetInt("RatingService.ShowCount"), 1);
}

TEST_F(PreferencesTest, NeverOpenedStoreLivesInMemoryOnly) {
    EXPECT_FALSE(Preferences::IsOpen());
    Preferences::SetInt("a", 1);
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    // With no file to write to, Save still succeeds and creates nothing.
    EXPECT_TRUE(Preferences::Save());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path));

    // Opening replaces the memory-only keys with the file's.
    Preferences::Open(file);
    EXPECT_FALSE(Preferences::HasKey("a"));
}

TEST_F(PreferencesTest, DateTextSurvivesARestart) {
    // The time has no fraction of a second; the text stops at seconds, so it can be read back as
    // an equal value.
    const DateTime shown(2026, 12, 27, 11, 24, 54);
    Preferences::Open(file);
    Preferences::SetString("lastShown", shown.ToString());
    Restart();

    auto text = Preferences::GetString("lastShown");
    EXPECT_EQ(text, "12/27/2026 11:24:54 AM");
    EXPECT_EQ(DateTime::Parse(text), shown);
}

TEST_F(PreferencesTest, ConcurrentReadersAndWritersSeeWholeValues) {
    Preferences::Open(file);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value, since the loop changes it while the threads run.
        threads.emplace_back([t] {
            std::string key = "thread" + std::to_string(t);
            for (int i = 0; i < 500; ++i) {
                Preferences::SetInt(key, i);
                Preferences::SetString(key + ".text", std::string(static_cast<size_t>(i % 50), 'x'));
                // Only this thread writes its key, so it must read back its own last text. The
                // length changes each time, from 0 to 49, so a stale or half-written value shows.
                EXPECT_EQ(Preferences::GetString(key + ".text").size(), static_cast<size_t>(i % 50));
                // Lets the threads read a key that the first of them keeps writing.
                Preferences::HasKey("thread0");
            }
        });
    }
    // Saves from the main thread while the writers may still be running, so the file is written
    // from values that are changing.
    for (int i = 0; i < 20; ++i)
        Preferences::Save();
    for (auto& thread : threads)
        thread.join();

    // All threads have been joined, so the Close in here saves their final values; the last i is
    // 499.
    Restart();
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(Preferences::GetInt("thread" + std::to_string(t)), 499);
}

} // namespace
} // namespace engine
