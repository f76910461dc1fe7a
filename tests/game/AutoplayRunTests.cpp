/*
 * Starts the game headless through GameRun, lets it play a given number of levels by itself and
 * judges it by its exit code, output and data folder. For each level the game prints a line that
 * LevelLines takes apart, and the level number it saves is read from Save.dat. The printed number
 * is one above the saved one, so a later run on the same folder goes on from there. The seed fixes
 * the choices, which is why a test can name the results it expects.
 */
#include <fstream>
#include <limits>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "game/GameRun.h"
#include "support/TempFolder.h"

using game::testing::GameRun;
using game::testing::Lines;
using game::testing::ReadText;

namespace {

struct LevelLine {
    // Not an int, because the printed number can be one above the largest int.
    long number = 0;
    std::string miniGame;
    std::string result;
    double seconds = 0;
};

// The run's level lines; any other line of the form fails the test.
std::vector<LevelLine> LevelLines(const std::string& out) {
    // A line such as "level 5 testminigame won 3.250" gives 5, the mini game, the result and 3.25;
    // the seconds must have exactly three decimals.
    static const std::regex form(R"(level (\d+) (\S+) (\S+) (\d+\.\d{3}))");
    std::vector<LevelLine> lines;
    for (const std::string& line : Lines(out)) {
        if (line.rfind("level ", 0) != 0) continue;
        std::smatch match;
        // This function returns a value, so a fatal assertion cannot be used; a bad line is
        // recorded as a failure and then passed over.
        EXPECT_TRUE(std::regex_match(line, match, form)) << line;
        if (match.empty()) continue;
        lines.push_back({std::stol(match[1]), match[2], match[3], std::stod(match[4])});
    }
    return lines;
}

int SavedLevelNumber(const std::filesystem::path& data) {
    const auto save = nlohmann::json::parse(ReadText(data / "Save.dat"));
    // A missing key makes at() throw, so a save without the level number fails the test and does
    // not read as 0.
    return save.at("Zuvo.LevelService.CurrentLevelNumber").at("value").get<int>();
}

GameRun::Env NoTestData() {
    return {{"CASEWORK_TEST_DATA_ROOT", std::nullopt}};
}

} // namespace

TEST(AutoplayRun, PlaysTenLevelsThroughEveryEndingAndASecondRunGoesOnFromTheSavedLevel) {
    engine::testing::TempFolder folder;
    const auto data = folder.path / "data";
    std::vector<LevelLine> levels;
    {
        // This run is destroyed at the end of the block, before the second one starts on the same
        // data folder.
        GameRun run(folder.path,
                    {"--headless", "--autoplay", "10", "--seed", "3", "--data-dir", data.string()},
                    NoTestData());
        ASSERT_EQ(run.Wait(), 0) << run.Err();
        levels = LevelLines(run.Out());
    }
    ASSERT_EQ(levels.size(), 10u);
    std::set<std::string> results;
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelLine& line = levels[i];
        results.insert(line.result);
        EXPECT_EQ(line.miniGame, "testminigame");
        EXPECT_GT(line.seconds, 0.0);
        // Skipped by a touch on the skip button, long before the fail menu's count-down would skip it.
        if (line.result == "failed-skipped") {
            EXPECT_LT(line.seconds, 8.0) << i;
        }
        // A win or a skip moves on; a paid retry plays the same level again.
        if (i == 0) continue;
        const LevelLine& before = levels[i - 1];
        EXPECT_EQ(line.number, before.number + (before.result == "failed-retried" ? 0 : 1)) << i;
    }
    EXPECT_EQ(results, (std::set<std::string>{"won", "failed-skipped", "failed-retried"}));
    const int saved = SavedLevelNumber(data);
    EXPECT_GE(saved, 5);
    const LevelLine& last = levels.back();
    // Winning or skipping a level printed as 8 leaves 8 in the save, while a paid retry on it
    // leaves 7.
    EXPECT_EQ(saved, last.number - 1 + (last.result == "failed-retried" ? 0 : 1));

    GameRun again(folder.path, {"--headless", "--autoplay", "2", "--seed", "5", "--data-dir", data.string()},
                  NoTestData());
    ASSERT_EQ(again.Wait(), 0) << again.Err();
    const auto more = LevelLines(again.Out());
    ASSERT_EQ(more.size(), 2u);
    EXPECT_EQ(more.front().number, saved + 1);
    // Both levels of the second run may end in a retry, so the saved number need not grow.
    EXPECT_GE(SavedLevelNumber(data), saved);
}

TEST(AutoplayRun, ASaveAtTheTopOfTheLevelNumbersPlaysOn) {
    engine::testing::TempFolder folder;
    const auto data = folder.path / "data";
    auto play = [&](const char* levels) {
        GameRun run(folder.path,
                    {"--headless", "--autoplay", levels, "--seed", "3", "--data-dir", data.string()},
                    NoTestData());
        EXPECT_EQ(run.Wait(), 0) << run.Err();
        return LevelLines(run.Out());
    };
    // This run is only there to produce a complete save that can be edited.
    ASSERT_EQ(play("1").size(), 1u);
    // The save of a very long run: its level shows as the largest int, one skip takes the saved number
    // there too, and a win after that leaves it there.
    auto save = nlohmann::json::parse(ReadText(data / "Save.dat"));
    save["Zuvo.LevelService.CurrentLevelNumber"]["value"] = std::numeric_limits<int>::max() - 1;
    std::ofstream(data / "Save.dat", std::ios::binary) << save.dump();
    const auto levels = play("3");
    ASSERT_EQ(levels.size(), 3u);
    // With 2147483646 saved, the retry prints 2147483647 and leaves the save alone. The skip
    // prints the same number and raises the save to 2147483647. The win then prints 2147483648,
    // while the save stays at the largest int. The order of the endings depends on the seed.
    const long top = std::numeric_limits<int>::max();
    EXPECT_EQ(levels[0].result, "failed-retried");
    EXPECT_EQ(levels[0].number, top);
    EXPECT_EQ(levels[1].result, "failed-skipped");
    EXPECT_EQ(levels[1].number, top);
    EXPECT_EQ(levels[2].result, "won");
    EXPECT_EQ(levels[2].number, top + 1);
    EXPECT_EQ(SavedLevelNumber(data), std::numeric_limits<int>::max());
}

TEST(AutoplayRun, TheSameSeedMakesTheSameChoices) {
    engine::testing::TempFolder folder;
    std::vector<std::string> results[2];
    for (int i = 0; i < 2; ++i) {
        // Each run gets its own folder, so both start without a save and the second cannot go on
        // from the first.
        const auto data = folder.path / ("data" + std::to_string(i));
        GameRun run(folder.path,
                    {"--headless", "--autoplay", "3", "--seed", "11", "--data-dir", data.string()},
                    NoTestData());
        ASSERT_EQ(run.Wait(), 0) << run.Err();
        // Only the results are compared; the seconds are left out.
        for (const auto& line : LevelLines(run.Out()))
            results[i].push_back(line.result);
    }
    EXPECT_EQ(results[0].size(), 3u);
    EXPECT_EQ(results[0], results[1]);
}

TEST(AutoplayRun, ALevelThatCannotEndPrintsATimeOutAndTheRunFails) {
    engine::testing::TempFolder folder;
    const auto data = folder.path / "data";
    // With game time stopped nothing that waits on it comes (the start delay, the menus' timelines).
    GameRun run(folder.path,
                {"--headless", "--autoplay", "2", "--seed", "3", "--data-dir", data.string(),
                 "--debug-option", "TimeScale=0"},
                NoTestData());
    // The run has to give up by itself and report the failure in its exit code.
    EXPECT_EQ(run.Wait(), 1) << run.Err();
    const auto levels = LevelLines(run.Out());
    // Fatal, because back() needs at least one line; the level that timed out must still be
    // printed, as the last one.
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.back().result, "timeout");
    EXPECT_NE(ReadText(data / "log.txt").find("did not end in time; the run stops."), std::string::npos);
}
