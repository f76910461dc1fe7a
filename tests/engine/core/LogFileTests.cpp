/*
 * Runs the log against real files in a temporary folder and reads them back line by line: the line
 * format, what becomes of the previous log when a file is set, and the masking of secrets. The log
 * is process-wide, so the fixture silences the console before each test and afterwards closes the
 * file and turns the console back on. Lines are read back while the log is still open, so the
 * tests also need each line to be in the file once the logging call returns.
 */
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Secrets.h"
#include "engine/runtime/Engine.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

std::vector<std::string> FileLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class LogFileTest : public ::testing::Test {
protected:
    LogFileTest() { Log::SetConsoleEnabled(false); }
    // The body runs before the members are destroyed, so the log has let go of the file by the
    // time `folder` ends.
    ~LogFileTest() override {
        Log::SetFile({});
        Log::SetConsoleEnabled(true);
    }

    engine::testing::TempFolder folder;
    std::filesystem::path file = folder / "log.txt";
};

TEST_F(LogFileTest, LinesCarryTheSecondsSinceStartAndTheLevel) {
    Log::SetFile(file);
    Log::Debug("first");
    Log::Warning("second");
    Log::Error("third\twith a tab");
    auto lines = FileLines(file);
    ASSERT_EQ(lines.size(), 3u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"debug", "first"}, {"warning", "second"}, {"error", "third\twith a tab"}};
    double previous = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        // regex_match must fit the whole line, so a fourth decimal or any text before the time
        // fails.
        ASSERT_TRUE(std::regex_match(lines[i], m, std::regex(R"((\d+\.\d{3}) (\w+): (.*))"))) << lines[i];
        EXPECT_EQ(m[2], expected[i].first);
        EXPECT_EQ(m[3], expected[i].second);
        double seconds = std::stod(m[1]);
        // Equal times are allowed, since several lines can fall within one millisecond.
        EXPECT_GE(seconds, previous);
        previous = seconds;
    }
}

TEST_F(LogFileTest, EachFileStartsEmptyAndKeepsOnlyTheOneBeforeAsPrev) {
    const auto prev = folder / "log-prev.txt";
    // The second SetFile moves "run one" to log-prev.txt; the third puts "run two" there in its
    // place, so "run one" is gone.
    for (const char* run : {"run one", "run two", "run three"}) {
        Log::SetFile(file);
        Log::Debug(run);
    }
    Log::SetFile({});
    auto lines = FileLines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ends_with("debug: run three"));
    auto kept = FileLines(prev);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].ends_with("debug: run two"));

    Log::Debug("after closing");
    EXPECT_EQ(FileLines(file).size(), 1u) << "an empty path closes the file";
}

TEST_F(LogFileTest, ALastLogThatCannotBeKeptAsideIsAppendedToNotLost) {
    // A folder with something in it holds the name log-prev.txt, so the last log cannot be moved
    // there.
    std::filesystem::create_directories(folder / "log-prev.txt" / "in-the-way");
    Log::SetFile(file);
    Log::Debug("run one");
    Log::SetFile(file);
    Log::Debug("run two");
    auto lines = FileLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].ends_with("debug: run one"));
    // The warning goes into the log itself, between the old lines and the new ones.
    EXPECT_NE(lines[1].find("warning: Could not keep the last log as "), std::string::npos) << lines[1];
    EXPECT_TRUE(lines[2].ends_with("debug: run two"));
}

TEST_F(LogFileTest, SecretsAreMaskedInTheFileTheConsoleSinksAndCaptures) {
    Engine engine;
    Secrets::AddValue("hunter2");
    Log::SetFile(file);
    LogCapture capture;
    Log::Warning("login with hunter2 at https://a.example/?token=abc&x=1");
    const std::string masked = "login with *** at https://a.example/?token=***&x=1";
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{masked});
    auto lines = FileLines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ends_with("warning: " + masked)) << lines[0];
}

} // namespace
