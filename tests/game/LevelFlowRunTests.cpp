/*
 * Runs the built game headless for four seconds and reads from its log and event file which level
 * set and level it chose. One test uses no remote configuration, the other writes one before each
 * run. Most checks look for exact log text, so rewording a message in the game breaks them.
 */
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "game/GameRun.h"
#include "support/TempFolder.h"

using game::testing::GameRun;
using game::testing::ReadText;

TEST(LevelFlowRun, BootLandsInTheFallbackLevelAndStartsItWithEveryServiceInPlace) {
    engine::testing::TempFolder folder;
    const auto data = folder.path / "data";
    GameRun run(folder.path, {"--headless", "--seconds", "4", "--data-dir", data.string()},
                {{"CASEWORK_TEST_DATA_ROOT", std::nullopt}});
    ASSERT_EQ(run.Wait(), 0) << run.Err();
    const std::string log = ReadText(data / "log.txt");
    for (const char* line :
         {"Specified string is not a valid JSON string that defines a level set, switching to fallback level "
          "set.",
          "Active level set is fallback", "Test mini game started",
          "Mini-game level findclues has no scene in this build (Assets/Scenes/FindClues.scene); it is left "
          "out "
          "of the level pool.",
          "progression01: level   -- progression01IntValue: 0   -- progression01StringValue: testminigame"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    // The absence checks matter because the run can end with exit code 0 although a service or a
    // scene was not found.
    EXPECT_EQ(log.find("There is no service like"), std::string::npos) << log;
    EXPECT_EQ(log.find("is not a valid scene!"), std::string::npos) << log;
    // Compared as raw text, so the order of the two keys and the lack of spaces count too.
    EXPECT_NE(ReadText(data / "events.jsonl").find(R"({"key":"levelId","value":"testminigame"})"),
              std::string::npos);
}

TEST(LevelFlowRun, RemoteLevelSetTextPicksTheLevelsAndLevelsWithoutASceneAreNeverPicked) {
    engine::testing::TempFolder folder;
    const auto data = folder.path / "data";
    struct Case {
        std::string text;
        std::string line;
    };
    // The first row mixes a known id with an unknown one: the unknown one is dropped and the set
    // is named after what remains. In the second row nothing usable remains.
    const std::vector<Case> cases = {
        {R"([{"id":"testminigame"},{"id":"nothing"}])", "Active level set is generated_testminigame"},
        // Its scene is not built yet: the set falls back rather than wait for a scene that never comes.
        {R"([{"id":"findclues"}])",
         "There are no levels with IDs that matches the JSON definition. Switching to fallback level set."},
    };
    for (const auto& c : cases) {
        {
            // The inner block closes the stream, so the whole text is on disk before the child
            // opens it.
            std::ofstream remote(folder.path / "remote.json");
            // The level set is stored as a string inside the JSON object, not as a nested array;
            // dump escapes its quotes.
            remote << nlohmann::json{{"activeGameSetup", c.text}}.dump();
        }
        GameRun run(folder.path,
                    {"--headless", "--seconds", "4", "--data-dir", data.string(), "--remote-config",
                     (folder.path / "remote.json").string()},
                    {{"CASEWORK_TEST_DATA_ROOT", std::nullopt}});
        ASSERT_EQ(run.Wait(), 0) << run.Err();
        const std::string log = ReadText(data / "log.txt");
        EXPECT_NE(log.find(c.line), std::string::npos) << c.line << "\n" << log;
        EXPECT_EQ(log.find("is not a valid scene!"), std::string::npos) << log;
        // Holds for both rows, because the fallback also leads to this level.
        EXPECT_NE(log.find("Test mini game started"), std::string::npos) << log;
    }
}
