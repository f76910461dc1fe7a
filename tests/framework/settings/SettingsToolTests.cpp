/*
 * Runs the settings tool through GameRun on sheets written to a temporary folder, then checks its
 * exit code and its output. The tests tell three outcomes apart: 0 for valid settings or help, 1
 * for a sheet that was imported but leaves the settings invalid, and 2 for a run that was refused.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "framework/settings/KeysSheetFixture.h"
#include "game/GameRun.h"
#include "support/TempFolder.h"

using game::testing::GameRun;

namespace {

// casework-settings run as a maker runs it.
class SettingsToolTest : public ::testing::Test {
protected:
    // Binary mode keeps the sheet's mix of line endings as written. The stream is a temporary, so
    // it is flushed and closed at the end of its statement, before the path reaches the tool.
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    }

    engine::testing::TempFolder folder;
};

// The sheet's only "Mediation Test" row is an Android banner. The banner is still reported because
// its iOS half is empty. The epsilon and zeta IDs have no rows either, but they are not required
// and so go unreported.
TEST_F(SettingsToolTest, ImportsTheFixtureAndPrintsItsReport) {
    GameRun run(folder.path, {Write("keys.csv", framework::testing::KeysSheet)});
    EXPECT_EQ(run.Wait(), 1);
    EXPECT_EQ(run.Out(),
              framework::testing::ShortLineWarning + "\n" + framework::testing::KeysSheetReport + "\n");
}

TEST_F(SettingsToolTest, ACompleteSheetIsValid) {
    // The fixture ends with a line feed, so the added rows start on a line of their own. The five
    // rows fill the five missing test halves; the Android banner is already there. The short-line
    // warning still appears, but does not affect the exit code.
    std::string sheet = framework::testing::KeysSheet + "Mediation Test,Banner,iOS,b\n"
                                                        "Mediation Test,Interstitial,iOS,i\n"
                                                        "Mediation Test,Interstitial,Android,i\n"
                                                        "Mediation Test,Rewarded,iOS,r\n"
                                                        "Mediation Test,Rewarded,Android,r\n";
    GameRun run(folder.path, {Write("keys.csv", sheet)});
    EXPECT_EQ(run.Wait(), 0);
    EXPECT_EQ(run.Out(),
              framework::testing::ShortLineWarning + "\nZuvoFrameworkSettings is valid for use.\n");
}

TEST_F(SettingsToolTest, HelpDescribesTheSheetAndRefusalsExitWithTwo) {
    {
        GameRun run(folder.path, {"--help"});
        EXPECT_EQ(run.Wait(), 0);
        EXPECT_NE(run.Out().find("Imports a keys sheet into the framework settings"), std::string::npos);
        EXPECT_NE(run.Out().find("\"Mediation Live\""), std::string::npos);
        EXPECT_NE(run.Out().find("Exit codes"), std::string::npos);
    }
    struct Case {
        std::vector<std::string> args;
        std::string err; // a part of the error output
    };
    const std::vector<Case> cases = {
        {{(folder / "absent.csv").string()}, "cannot read the keys sheet"},
        {{folder.path.string()}, "cannot read the keys sheet"},
        {{}, "sheet is required"},
        {{"--nonsense", "x.csv"}, "nonsense"},
    };
    // Standard output must stay empty on a refusal; the reason goes to the error output alone.
    for (const Case& c : cases) {
        GameRun run(folder.path, c.args);
        EXPECT_EQ(run.Wait(), 2) << c.err;
        EXPECT_NE(run.Err().find(c.err), std::string::npos) << run.Err();
        EXPECT_EQ(run.Out(), "") << c.err;
    }
}

} // namespace
