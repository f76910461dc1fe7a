/*
 * Runs the built game as a child process with --debug-option arguments and judges it by its exit
 * code, its log file and its standard error. A table drives the runs: each row gets a fresh
 * temporary folder and is waited for before its files are read, because the child may write to
 * them until it ends.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameRun.h"
#include "support/TempFolder.h"

using game::testing::GameRun;
using game::testing::ReadText;

namespace {

// The template's debug options are reachable from the command line, by full or bare name.
TEST(DebugOptionRun, TemplateOptionsApplyFromTheCommandLineAndAnUnknownOneIsRefused) {
    struct Case {
        std::vector<std::string> options;
        int exitCode;
        // Texts that must all appear in log.txt, in whatever order; the refused row leaves this
        // empty, so nothing is asked of its log.
        std::vector<std::string> logLines;
        std::string errLine;
    };
    const std::vector<Case> cases = {
        {{"--debug-option", "Time/TimeScale=2", "--debug-option", "StartGame"},
         0,
         {"Debug option 'Time/TimeScale' = 2", "Debug option StartGame: no service to act on."},
         ""},
        {{"--debug-option", "Game/NoSuchButton"}, 2, {}, "casework: --debug-option: no such option"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.back());
        engine::testing::TempFolder folder;
        const auto data = folder.path / "data";
        std::vector<std::string> args = {"--headless", "--frames", "30", "--data-dir", data.string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        GameRun run(folder.path, args, {{"CASEWORK_TEST_DATA_ROOT", std::nullopt}});
        ASSERT_EQ(run.Wait(), c.exitCode) << run.Err();
        const std::string log = ReadText(data / "log.txt");
        for (const auto& line : c.logLines)
            EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
        if (!c.errLine.empty()) {
            EXPECT_NE(run.Err().find(c.errLine), std::string::npos) << run.Err();
        }
    }
}

} // namespace
