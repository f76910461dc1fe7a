/*
 * Plays the game's start-up headless and reconstructs what happened from the log and from the
 * events its SDK calls leave in events.jsonl. Run starts the game, waits for it and returns its
 * data folder; Events parses that folder's file, Records narrows it to progression steps, and Find
 * picks one of them. The tests compare the order of the steps, two runs with the same seed, and
 * starts that are halted or delayed.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/GameRun.h"
#include "support/TempFolder.h"

using game::testing::GameRun;
using game::testing::Lines;
using game::testing::ReadText;

namespace {

namespace fs = std::filesystem;

// The order matters: the boot test expects the steps to appear first in just this sequence.
const std::vector<std::string> StepNames = {"remotefetch", "tracking", "adsinit", "gdpr", "sceneload"};

struct Progression {
    std::string status;
    std::string name;
    double t;
};

// A headless run of the game from its boot scene, 20 game seconds with seed 1, in a folder of its own.
class StartupRunTest : public ::testing::Test {
protected:
    // Each name gives a separate data folder, so runs within a test do not meet each other's saved
    // data. The exit check is non-fatal, so the path is returned even after a failed run.
    fs::path Run(const std::string& name, std::vector<std::string> extra = {}) {
        const fs::path data = folder / name;
        std::vector<std::string> args = {"--headless", "--seconds",  "20",         "--seed",
                                         "1",          "--data-dir", data.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        GameRun run(folder.path, args,
                    {{"CASEWORK_TEST_DATA_ROOT", std::nullopt},
                     {"XDG_DATA_HOME", (folder / "xdg").string()},
                     {"HOME", (folder / "home").string()}});
        EXPECT_EQ(run.Wait(), 0) << run.Err();
        return data;
    }

    // The file holds one JSON value per line; a line that does not parse throws and so fails the
    // test.
    static std::vector<nlohmann::json> Events(const fs::path& data) {
        std::vector<nlohmann::json> events;
        for (const auto& line : Lines(ReadText(data / "events.jsonl")))
            events.push_back(nlohmann::json::parse(line));
        return events;
    }

    // The progression records as the event-analytics SDK received them.
    static std::vector<Progression> Records(const fs::path& data) {
        std::vector<Progression> records;
        for (const auto& e : Events(data)) {
            // The order of the conditions matters: the name is looked up only for LogEvent calls,
            // since other calls may have arguments without one, and reading an absent key of a
            // const JSON object is undefined.
            if (e["sdk"] != "eventAnalytics" || e["call"] != "LogEvent" || e["args"]["name"] != "progression")
                continue;
            const auto& p = e["args"]["parameters"];
            records.push_back({p["progressionStatus"], p["progression01"], e["t"]});
        }
        return records;
    }

    // Gives the first match, or null when there is none. The pointer leads into the caller's
    // vector, so the vector has to be kept in a variable for as long as the result is used.
    static const Progression* Find(const std::vector<Progression>& records, const std::string& status,
                                   const std::string& name) {
        for (const auto& r : records)
            if (r.status == status && r.name == name) return &r;
        return nullptr;
    }

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name, std::ios::binary) << text;
    }

    engine::testing::TempFolder folder;
};

TEST_F(StartupRunTest, BootsThroughTheWholeChainAndLoadsTheGameScene) {
    const fs::path data = Run("run");
    const std::string log = ReadText(data / "log.txt");
    for (const char* line :
         {"Boot scene started", "MediationHandler: Showing banner", "Active level set is fallback"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    for (const auto& name : StepNames) {
        bool logged = false;
        // Both texts must stand on the same line. The space after the name keeps a longer name
        // with the same beginning from matching.
        for (const auto& line : Lines(log))
            logged |= line.find("# Progression # Status: Complete") != std::string::npos &&
                      line.find("progression01: " + name + " ") != std::string::npos;
        EXPECT_TRUE(logged) << name;
    }

    const auto records = Records(data);
    // Keeps each name at its first appearance, so a step's Start and Complete records count as one
    // entry and the list shows the order in which steps began.
    std::vector<std::string> firstSeen;
    for (const auto& r : records)
        if (std::find(firstSeen.begin(), firstSeen.end(), r.name) == firstSeen.end())
            firstSeen.push_back(r.name);
    // The start-up's steps, then the first level the game scene starts.
    std::vector<std::string> expected(StepNames.begin(), StepNames.end());
    expected.push_back("level");
    EXPECT_EQ(firstSeen, expected);
    // The order check above would accept a step with only one of its two records, so both are
    // asked for here.
    for (const auto& name : StepNames) {
        EXPECT_NE(Find(records, "Start", name), nullptr) << name;
        EXPECT_NE(Find(records, "Complete", name), nullptr) << name;
    }
}

TEST_F(StartupRunTest, SameSeedWritesTheSameEventsApartFromTheFirstOpenClock) {
    // The first-open time is the device's clock by nature; the ad impression notice comes from the SDK's
    // own thread, so only its content, not its game time, is fixed.
    auto comparable = [](const fs::path& data) {
        std::vector<nlohmann::json> events = Events(data);
        for (auto& e : events) {
            // The default covers events whose arguments have no name. Overwriting the value rather
            // than dropping the event means that its presence and place are still compared.
            if (e["args"].value("name", "") == "custom_first_open_time") e["args"]["value"] = "<clock>";
            if (e["call"] == "TrackAdRevenue") e["t"] = "<impression thread>";
        }
        return events;
    };
    // Two folder names, so the second run also begins as a first start and not with the
    // preferences of the first.
    const auto first = comparable(Run("first"));
    const auto second = comparable(Run("second"));
    // Two empty lists would be equal and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

TEST_F(StartupRunTest, NewerLatestVersionStopsAtTheUpdatePopup) {
    Write("newer.json", R"({"latestAppVersion": "99.0.0"})");
    const fs::path data = Run("newer", {"--remote-config", (folder / "newer.json").string()});
    const auto records = Records(data);
    // Shows that the run got past the remote fetch, so the missing sceneload below is not merely a
    // start-up that failed earlier.
    EXPECT_NE(Find(records, "Complete", "remotefetch"), nullptr);
    for (const auto& r : records)
        EXPECT_NE(r.name, "sceneload");
    EXPECT_EQ(ReadText(data / "log.txt").find("Active level set is fallback"), std::string::npos);
}

TEST_F(StartupRunTest, SilentRemoteConfigurationOrAdSdkStillStartsTheGameAfterItsTimeOut) {
    struct Case {
        const char* option;
        const char* step;
        double atLeast; // game seconds of the step's Complete record
    };
    for (const Case& c :
         {Case{"--remote-config-silent", "remotefetch", 4.0}, Case{"--ads-silent", "adsinit", 8.0}}) {
        // The option without its two dashes names the data folder: --ads-silent runs in
        // ads-silent.
        const fs::path data = Run(std::string(c.option).substr(2), {c.option});
        const auto records = Records(data);
        const Progression* complete = Find(records, "Complete", c.step);
        // Fatal, because the next line reads through the pointer.
        ASSERT_NE(complete, nullptr) << c.option;
        // Only a lower bound: a step completed sooner would mean that the game did not wait for
        // the silent service.
        EXPECT_GE(complete->t, c.atLeast) << c.option;
        EXPECT_NE(Find(records, "Complete", "sceneload"), nullptr) << c.option;
        EXPECT_NE(ReadText(data / "log.txt").find("Active level set is fallback"), std::string::npos)
            << c.option;
    }
}

} // namespace
