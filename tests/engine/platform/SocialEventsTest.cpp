/*
 * Checks the simulated social events service, from initialisation to the events it sends out. Init
 * answers after a delay or as scripted, and events logged before it has succeeded are dropped with
 * a warning. Tests compare two records: the service's own call list, which also keeps dropped
 * calls, and the outside calls, which hold what was really sent. Callbacks run while frames are
 * stepped.
 */
#include "AnalyticsSdkTest.h"
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/AnalyticsSdkSettings.h"
#include "engine/platform/SimulatedSocialEvents.h"

using namespace engine;

namespace {

class SocialEventsTest : public AnalyticsSdkTest {
protected:
    ISocialEvents& social = AnalyticsSdk::SocialEvents();
    SimulatedSocialEvents& sim = AnalyticsSdk::SimulatedSocialEventsService();
};

TEST_F(SocialEventsTest, InitCompletesAfterLatencyThenEventsGoOut) {
    // Set before Init so that the delay is known: the checks fall at 0.9 s and 1.1 s, on either
    // side of it.
    AnalyticsSdk::Settings().socialInitSeconds = 1.0;
    int completed = 0;
    social.Init([&] {
        ++completed;
        // The service already counts as initialised inside its own callback, so the ActivateApp
        // call made there is not dropped.
        EXPECT_TRUE(social.IsInitialized());
        social.ActivateApp();
    });
    EXPECT_EQ(completed, 0);
    engine.RunFor(0.9);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(social.IsInitialized());
    engine.RunFor(0.2);
    EXPECT_EQ(completed, 1);

    // Passing no sum leaves valueToSum out of the event altogether, while the purchase below
    // carries 1.5.
    social.LogAppEvent("test_event", std::nullopt,
                       {{"testfloat", 5.0f}, {"testint", 6}, {"teststring", "test"}});
    social.LogAppEvent("purchase", 1.5f);

    // InitComplete appears here but not outside, hence five names against the four lines checked
    // below.
    EXPECT_EQ(sim.Calls().Names(), (std::vector<std::string>{"Init", "InitComplete", "ActivateApp",
                                                             "LogAppEvent", "LogAppEvent"}));
    auto lines = EventLines("social");
    ASSERT_EQ(lines.size(), 4u); // Init, ActivateApp and two events
    auto& parameters = lines[2]["args"]["parameters"];
    // Values keep their own kinds: the float stays a number.
    EXPECT_TRUE(parameters["testfloat"].is_number_float());
    EXPECT_DOUBLE_EQ(parameters["testfloat"].get<double>(), 5.0);
    EXPECT_TRUE(parameters["testint"].is_number_integer());
    EXPECT_EQ(parameters["teststring"], "test");
    EXPECT_FALSE(lines[2]["args"].contains("valueToSum"));
    EXPECT_DOUBLE_EQ(lines[3]["args"]["valueToSum"].get<double>(), 1.5);
}

TEST_F(SocialEventsTest, CallsBeforeInitialisationAreDroppedWithWarning) {
    LogCapture log;
    social.ActivateApp();
    social.LogAppEvent("progression");
    // A dropped call sends nothing out, yet the service's own list still shows it, marked as
    // dropped.
    EXPECT_TRUE(OutsideCalls::Of("social").empty());
    EXPECT_EQ(sim.Calls().Of("LogAppEvent")[0].args["dropped"], true);
    EXPECT_EQ(log.Count("before the SDK is initialised; dropped"), 2);
}

TEST_F(SocialEventsTest, ScriptedInitOutcomes) {
    // In this order, since a success is final.
    struct Case {
        const char* name;
        SimulatedAnswer answer;
        bool completes;
        bool initialized;
    };
    // A failure also runs the completion callback, so completion alone does not mean success;
    // callers must ask IsInitialized. Init can be called again after a missing or failed answer.
    const Case cases[] = {
        {"never answers", SimulatedAnswer::Never(), false, false},
        {"fails", SimulatedAnswer::Fail("offline", 0.5), true, false},
        {"succeeds", SimulatedAnswer::Succeed(0.5), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.InitAnswers().Push(c.answer);
        bool completed = false;
        social.Init([&] { completed = true; });
        engine.RunFor(10.0);
        EXPECT_EQ(completed, c.completes);
        EXPECT_EQ(social.IsInitialized(), c.initialized);
    }
}

TEST_F(SocialEventsTest, VisibilityCallbackRunsOnLaterFrame) {
    std::vector<bool> shown;
    social.Init({}, [&](bool isGameShown) { shown.push_back(isGameShown); });
    // Both changes happen before a frame runs. They are queued and delivered in order, not merged
    // into the latest state.
    sim.SetGameShown(false);
    sim.SetGameShown(true);
    EXPECT_TRUE(shown.empty());
    engine.RunFrame();
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

} // namespace
