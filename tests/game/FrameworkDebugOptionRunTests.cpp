/*
 * Starts the built game with ad debug options and checks that good ones give exit code 0 and an
 * entry in the log, while a bad value gives exit code 2 and an error that quotes it. The fixture
 * supplies the environment and the common arguments, so both runs work in one temporary folder.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameRun.h"
#include "support/TempFolder.h"

using game::testing::GameRun;
using game::testing::ReadText;

namespace {

// `casework --debug-option` reaches the framework's options from the command line.
class FrameworkDebugOptionRunTest : public ::testing::Test {
protected:
    GameRun::Env Env() const {
        // The empty optional unsets the variable even when the test process has it; the other two
        // point the default data and home paths into the temporary folder.
        return {{"CASEWORK_TEST_DATA_ROOT", std::nullopt},
                {"XDG_DATA_HOME", (folder / "xdg").string()},
                {"HOME", (folder / "home").string()}};
    }
    std::vector<std::string> Args(std::vector<std::string> extra) const {
        std::vector<std::string> args = {"--headless", "--frames", "5", "--data-dir",
                                         (folder / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    engine::testing::TempFolder folder;
};

TEST_F(FrameworkDebugOptionRunTest, TheAdSwitchesAreTakenAndABadValueIsRefused) {
    {
        GameRun run(
            folder.path,
            Args({"--debug-option", "Ads/IsRewardedSkipped=true", "--debug-option", "IsInterstitialSkipped"}),
            Env());
        EXPECT_EQ(run.Wait(), 0) << run.Err();
        const std::string log = ReadText(folder / "data" / "log.txt");
        EXPECT_NE(log.find("Ads/IsRewardedSkipped"), std::string::npos) << log;
        // This option was given by its bare name, so finding the full name shows that it was
        // resolved.
        EXPECT_NE(log.find("Ads/IsInterstitialSkipped"), std::string::npos) << log;
    }
    GameRun run(folder.path, Args({"--debug-option", "Ads/IsRewardedSkipped=maybe"}), Env());
    EXPECT_EQ(run.Wait(), 2);
    EXPECT_NE(run.Err().find("--debug-option"), std::string::npos) << run.Err();
    EXPECT_NE(run.Err().find("Ads/IsRewardedSkipped=maybe"), std::string::npos) << run.Err();
}

} // namespace
