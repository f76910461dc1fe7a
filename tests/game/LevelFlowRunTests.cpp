#include <string>

#include <gtest/gtest.h>

#include "game/GameRun.h"
#include "support/TempFolder.h"

using game::testing::GameRun;
using game::testing::ReadText;

TEST(LevelFlowRun, GameLandsInTheFallbackLevelAndStartsItWithEveryServiceInPlace) {
    engine::testing::TempFolder folder;
    const auto data = folder.path / "data";
    GameRun run(folder.path, {"--headless", "--frames", "120", "--data-dir", data.string()},
                {{"CASEWORK_TEST_DATA_ROOT", std::nullopt}});
    ASSERT_EQ(run.Wait(), 0) << run.Err();
    const std::string log = ReadText(data / "log.txt");
    for (const char* line :
         {"Specified string is not a valid JSON string that defines a level set, switching to "
          "fallback level set.",
          "Active level set is fallback",
          // The log masks the placeholder secret text, and with it the placeholder level's id.
          "Placeholder level ***: no mini-game scene is in this build yet", "Game started: 0 ***"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    EXPECT_EQ(log.find("There is no service like"), std::string::npos) << log;
    EXPECT_EQ(log.find("is not a valid scene!"), std::string::npos) << log;
}
