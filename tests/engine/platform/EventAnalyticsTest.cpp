/*
 * Sends analytics events, user properties and app instance id requests, then compares the
 * simulation's own record with the lines written for outside calls. An event travels with its game
 * time and typed parameters; while collection is off, calls are noted as dropped and go no
 * further. Id requests take their answers from a script queue, and each answer arrives through a
 * callback as the engine runs.
 */
#include <optional>

#include "AnalyticsSdkTest.h"
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/AnalyticsSdkSettings.h"
#include "engine/platform/SimulatedEventAnalytics.h"

using namespace engine;

namespace {

class EventAnalyticsTest : public AnalyticsSdkTest {
protected:
    IEventAnalytics& events = AnalyticsSdk::Events();
    SimulatedEventAnalytics& sim = AnalyticsSdk::SimulatedEvents();
};

TEST_F(EventAnalyticsTest, EventIsOneEventsLineWithGameTimeAndTypedParameters) {
    engine.RunFor(1.5);
    // Read just before the call, with no frame in between, so the recorded time must equal it.
    double sentAt = Time::Elapsed();
    events.LogEvent("progression",
                    {{"progressionStatus", "Start"}, {"progression01IntValue", 4}, {"ratio", 0.25}});

    auto lines = EventLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0]["t"].get<double>(), sentAt);
    // The engine advances in frames, so 1.5 s is reached only to within one frame of 1/60 s.
    EXPECT_NEAR(sentAt, 1.5, 1.0 / 60);
    EXPECT_EQ(lines[0]["sdk"], "eventAnalytics");
    EXPECT_EQ(lines[0]["call"], "LogEvent");
    EXPECT_EQ(lines[0]["args"]["name"], "progression");
    auto& parameters = lines[0]["args"]["parameters"];
    EXPECT_EQ(parameters["progressionStatus"], "Start");
    // Checked apart from the value, because a JSON 4.0 would also compare equal to 4.
    EXPECT_TRUE(parameters["progression01IntValue"].is_number_integer());
    EXPECT_EQ(parameters["progression01IntValue"], 4);
    EXPECT_DOUBLE_EQ(parameters["ratio"].get<double>(), 0.25);

    // The simulation keeps the parameters in the caller's order, with their kinds.
    ASSERT_EQ(sim.SentEvents().size(), 1u);
    auto& kept = sim.SentEvents()[0].parameters;
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].name, "progressionStatus");
    EXPECT_TRUE(kept[1].value.IsInteger());
    EXPECT_TRUE(kept[2].value.IsDouble());
}

TEST_F(EventAnalyticsTest, CollectionSwitchDropsEventsAndUserPropertiesWhileOff) {
    events.SetAnalyticsCollectionEnabled(false);
    events.LogEvent("NewInstall");
    events.SetUserProperty("conversion_value", "18");
    EXPECT_TRUE(OutsideCalls::Of("eventAnalytics").empty());
    // A dropped property is not stored either, unlike a crash key set while collection is off.
    EXPECT_TRUE(sim.UserProperties().empty());

    events.SetAnalyticsCollectionEnabled(true);
    events.LogEvent("NewInstall");
    events.SetUserProperty("conversion_value", "19");

    // The simulation's list holds all six calls, including the switch itself and the two dropped
    // ones.
    EXPECT_EQ(sim.Calls().Names(),
              (std::vector<std::string>{"SetAnalyticsCollectionEnabled", "LogEvent", "SetUserProperty",
                                        "SetAnalyticsCollectionEnabled", "LogEvent", "SetUserProperty"}));
    EXPECT_EQ(sim.Calls().Of("LogEvent")[0].args["dropped"], "collection disabled");
    EXPECT_FALSE(sim.Calls().Of("LogEvent")[1].args.contains("dropped"));
    auto sent = EventLines("eventAnalytics");
    // Of the six calls only the last event and property went out; the switch is not among these
    // lines.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["call"], "SetUserProperty");
    EXPECT_EQ(sent[1]["args"], (nlohmann::json{{"name", "conversion_value"}, {"value", "19"}}));
    EXPECT_EQ(sim.UserProperties().at("conversion_value"), "19");
}

TEST_F(EventAnalyticsTest, UserPropertyKeepsItsLatestValue) {
    events.SetUserProperty("custom_first_open_time", "0");
    events.SetUserProperty("custom_first_open_time", "1766834694");
    EXPECT_EQ(sim.UserProperties().at("custom_first_open_time"), "1766834694");
    // Only the latest value is kept, yet each change is still sent.
    EXPECT_EQ(OutsideCalls::Of("eventAnalytics", "SetUserProperty").size(), 2u);
}

TEST_F(EventAnalyticsTest, EventWithoutNameIsDroppedWithWarning) {
    LogCapture log;
    events.LogEvent("");
    EXPECT_TRUE(OutsideCalls::All().empty());
    EXPECT_EQ(log.Count("event without a name"), 1);
}

TEST_F(EventAnalyticsTest, AppInstanceIdAnswersAsScripted) {
    // One scripted answer with the status it should produce and the delay, in seconds, after which
    // it should arrive.
    struct Case {
        const char* name;
        SimulatedAnswer answer;
        std::optional<AppInstanceIdStatus> expected; // nullopt: no answer at all
        double answersAfter;
    };
    // The first case gives no delay, so it checks the usual latency of 0.5 s; the others set their
    // own.
    const Case cases[] = {
        {"usual", SimulatedAnswer::Succeed(), AppInstanceIdStatus::Completed, 0.5},
        {"after 2 s", SimulatedAnswer::Succeed(2.0), AppInstanceIdStatus::Completed, 2.0},
        {"fails", SimulatedAnswer::Fail("no network", 1.0), AppInstanceIdStatus::Failed, 1.0},
        {"cancelled", SimulatedAnswer::Cancel(1.0), AppInstanceIdStatus::Cancelled, 1.0},
        {"never", SimulatedAnswer::Never(), std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case pushes one answer and makes one request, so nothing is left in the queue for
        // the next case.
        sim.AppInstanceIdAnswers().Push(c.answer);
        std::optional<AppInstanceIdResult> result;
        double askedAt = Time::UnscaledElapsed();
        double answeredAt = -1;
        // The callback writes to locals of this iteration by reference, so an answer must arrive
        // before the iteration ends.
        events.RequestAppInstanceId([&](const AppInstanceIdResult& r) {
            result = r;
            answeredAt = Time::UnscaledElapsed();
        });
        EXPECT_FALSE(result) << "answered inside the request";
        // Runs just past the expected moment, for example 2.1 s for the 2 s answer, or 30 s to
        // show that silence lasts.
        engine.RunFor(c.expected ? c.answersAfter + 0.1 : 30.0);
        if (!c.expected) {
            EXPECT_FALSE(result);
            continue;
        }
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, *c.expected);
        // An answer can only be noticed on a frame, so it may be off by one frame; the tiny extra
        // allows for rounding.
        EXPECT_NEAR(answeredAt - askedAt, c.answersAfter, 1.0 / 60 + 1e-9);
        if (result->status == AppInstanceIdStatus::Completed) {
            EXPECT_EQ(result->appInstanceId, AnalyticsSdk::Settings().appInstanceId);
        } else {
            // Failed and cancelled requests must not carry an id.
            EXPECT_TRUE(result->appInstanceId.empty());
        }
        if (result->status == AppInstanceIdStatus::Failed) {
            EXPECT_EQ(result->error, "no network");
        }
    }
}

} // namespace
