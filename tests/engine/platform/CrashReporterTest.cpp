/*
 * Checks that crash keys, log lines, user id and exceptions reach the outside record in call
 * order, and that the collection switch stops them from leaving. The simulation keeps the latest
 * state separately, so a value can be held even when its call was dropped.
 */
#include <stdexcept>
#include <thread>

#include "AnalyticsSdkTest.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/SimulatedCrashReporter.h"

using namespace engine;

namespace {

class CrashReporterTest : public AnalyticsSdkTest {
protected:
    ICrashReporter& crash = AnalyticsSdk::CrashReporter();
    SimulatedCrashReporter& sim = AnalyticsSdk::SimulatedCrashReporterService();
};

TEST_F(CrashReporterTest, KeysUserIdAndLogLinesGoOutInOrder) {
    engine.RunFor(2.0);
    crash.SetCustomKey("levelId", "Lvl12");
    crash.SetCustomKey("levelNumber", "4");
    // Overwrites the 4: the outside record keeps both calls, while the key map ends with only 5.
    crash.SetCustomKey("levelNumber", "5");
    crash.Log("entered shop");
    std::thread platform([&] { crash.SetUserId("ad-id-1"); });
    // The join fixes the place of `SetUserId` as the last call; without it the expected order
    // could vary.
    platform.join();

    auto lines = EventLines("crash");
    std::vector<std::string> calls;
    for (auto& l : lines)
        calls.push_back(l["call"]);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"SetCustomKey", "SetCustomKey", "SetCustomKey", "Log", "SetUserId"}));
    EXPECT_EQ(lines[0]["args"], (nlohmann::json{{"key", "levelId"}, {"value", "Lvl12"}}));
    EXPECT_DOUBLE_EQ(lines[0]["t"].get<double>(), Time::Elapsed());
    EXPECT_EQ(sim.CustomKeys(),
              (std::map<std::string, std::string>{{"levelId", "Lvl12"}, {"levelNumber", "5"}}));
    EXPECT_EQ(sim.UserId(), "ad-id-1");
    EXPECT_EQ(sim.LogLines(), (std::vector<std::string>{"entered shop"}));
}

TEST_F(CrashReporterTest, NothingLeavesWhileCollectionIsOff) {
    crash.SetCollectionEnabled(false);
    crash.SetCustomKey("ZuvoFrameworkVersion", "2.4.16");
    crash.LogException(std::runtime_error("boom"));
    EXPECT_TRUE(OutsideCalls::Of("crash").empty());
    // The key is still kept for a later report.
    EXPECT_EQ(sim.CustomKeys().at("ZuvoFrameworkVersion"), "2.4.16");
    // A dropped call still appears in the simulation's own list, marked with the reason.
    EXPECT_EQ(sim.Calls().Of("SetCustomKey")[0].args["dropped"], "collection disabled");

    crash.SetCollectionEnabled(true);
    crash.LogException(std::out_of_range("index 7"));
    auto sent = OutsideCalls::Of("crash", "LogException");
    // Exactly one exception shows that "boom", logged while collection was off, is not sent later
    // when it is switched on.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args["type"], "std::out_of_range");
    EXPECT_EQ(sent[0].args["message"], "index 7");
}

} // namespace
