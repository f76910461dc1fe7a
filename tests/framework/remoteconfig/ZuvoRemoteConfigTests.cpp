/*
 * Drives the remote configuration step of the start-up through simulated services and simulated
 * time. The step checks dependencies, hands over the defaults, fetches, activates and then
 * overwrites the settings, while a 4 s time-out runs beside it; whichever ends first completes the
 * step, and its callback runs once. Tests queue the services' answers with their delays, start the
 * step with Init and advance the engine, then look at the settings, the recorded service calls and
 * the log. Queueing has to come before the time is advanced, because the answers are taken as the
 * step asks for them. The user properties and first-open events sent along the way are checked
 * too.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/Sdk.h"
#include "engine/platform/SimulatedAttribution.h"
#include "engine/platform/SimulatedEventAnalytics.h"
#include "engine/platform/SimulatedRemoteConfig.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "framework/analytics/EventAnalyticsWrapper.h"
#include "framework/analytics/ZuvoAnalytics.h"
#include "framework/remoteconfig/RemoteConfigInstaller.h"
#include "framework/remoteconfig/ZuvoRemoteConfig.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "framework/startup/ZuvoFrameworkData.h"
#include "framework/startup/ZuvoLog.h"

using namespace framework;
using engine::SimulatedAnswer;
using nlohmann::json;

namespace {

// One frame at 60 Hz. Completion is noticed on a frame, so times are compared with a tolerance of
// two frames, about 0.033 s.
constexpr double kFrame = 1.0 / 60.0;

// The router as remote configuration sees it: only its parameterless events are recorded.
struct RecordingAnalytics : ZuvoAnalytics {
    using ZuvoAnalytics::TrackEvent;
    std::vector<std::string> events;

    // Records without calling the base, so these events go no further. Defining this overload
    // would hide the others of the same name, which is why the using-declaration brings them back.
    void TrackEvent(const std::string& name) override { events.push_back(name); }
};

class RemoteConfigTest : public ::testing::Test {
protected:
    // The log level is static and shared by all tests. It is lowered here so that debug messages
    // reach the listeners, and raised again in TearDown.
    void SetUp() override {
        ZuvoLog::SetLogLevel(ZuvoLogLevel::DEBUG);
        remote.Construct(settings, &analytics);
    }
    void TearDown() override { ZuvoLog::SetLogLevel(ZuvoLogLevel::ERROR); }

    engine::SimulatedRemoteConfig& Service() { return engine::Sdk::SimulatedRemoteConfigService(); }

    // Starts the step; records when (and how often) it completes.
    void Init(std::function<void()> onDependencyCheck = {}) {
        // The callback counts instead of setting a flag, so a second completion would be noticed.
        remote.Init(true, std::move(onDependencyCheck), [this] {
            ++completions;
            completedAt = engine::Time::Elapsed();
        });
    }

    engine::Engine engine;
    ZuvoFrameworkSettings settings = MakeShippedFrameworkSettings();
    RecordingAnalytics analytics;
    // Declared after the settings and the router it is given, so it is destroyed before them.
    ZuvoRemoteConfig remote;
    int completions = 0;
    std::optional<double> completedAt;
};

// The race between the fetch and the 4 s time-out: the dependency check answers at 0.5 s and the fetch
// is asked for then. Each case runs in an engine of its own.
TEST(RemoteConfigRaceTest, FetchRacesTheTimeout) {
    RecordingAnalytics analytics;
    struct Case {
        const char* name;
        SimulatedAnswer fetch;
        double completesAt;
        bool byFetch;
        std::optional<double> settingsChangeAt; // when the remote values reach the settings
        std::vector<std::string> lines;         // the engine debug lines about completion, by 8 s
    };
    // The delays add up: the check answers at 0.5 s, so a fetch delay of 0.5 s lands at 1.0 s and
    // one of 5.5 s at 6.0 s, two seconds after the time-out. The late answer still changes the
    // settings but does not complete the step again, and IsFetched stays false.
    const std::vector<Case> cases = {
        {"answers at 1 s",
         SimulatedAnswer::Succeed(0.5),
         1.0,
         true,
         1.0,
         {"Completed by Timeout but Game is already fetched!"}},
        {"answers at 6 s",
         SimulatedAnswer::Succeed(5.5),
         4.0,
         false,
         6.0,
         {"Completed by Timeout!", "Completed by Fetch but Game is already started!"}},
        {"never answers", SimulatedAnswer::Never(), 4.0, false, std::nullopt, {"Completed by Timeout!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine caseEngine;
        ZuvoFrameworkSettings caseSettings = MakeShippedFrameworkSettings();
        ZuvoRemoteConfig caseRemote;
        caseRemote.Construct(caseSettings, &analytics);
        auto& service = engine::Sdk::SimulatedRemoteConfigService();
        service.DependencyAnswers().Push(SimulatedAnswer::Succeed(0.5));
        service.FetchAnswers().Push(c.fetch);
        // 4294967299 is 2^32 + 3 and becomes 3, which is also the shipped count. The frequency of
        // 45.5 is therefore the number that shows whether the remote values arrived.
        service.SetRemoteValues(json{{"isAdsEnabled", "false"},
                                     {"maxGameCountForInterstitial", "4294967299"},
                                     {"interstitialFrequency", "45.5"}});
        int done = 0;
        double doneAt = -1;
        std::optional<double> changedAt;
        engine::LogCapture log;
        // When the fetch wins, the settings must already hold the remote values as the callback
        // runs. When the time-out wins, they must still be the shipped ones.
        caseRemote.Init(true, {}, [&] {
            ++done;
            doneAt = engine::Time::Elapsed();
            // The settings as the start-up goes on with them.
            EXPECT_EQ(caseSettings.IsAdsEnabled(), !c.byFetch);
        });
        // Looks at the settings each frame and keeps the first time at which ads are off, which
        // dates the override independently of the completion callback.
        auto hook = caseEngine.AddPhaseHook(engine::FramePhase::LateUpdate, [&] {
            if (!changedAt && !caseSettings.IsAdsEnabled()) changedAt = engine::Time::Elapsed();
        });
        // Stops just short of the time-out, so a step that is complete by now was completed by the
        // fetch.
        caseEngine.RunFor(3.9);
        EXPECT_EQ(done, c.byFetch ? 1 : 0);
        // Holds for the early fetch as well: its completion line is written by the time-out, which
        // finds at 4 s that the step is already done.
        EXPECT_EQ(log.Count("Completed by"), 0);
        // Brings the total to 8.2 s, past both the time-out and the late answer at 6 s.
        caseEngine.RunFor(4.3);
        // The hook refers to locals declared after the engine, so it is removed before they go out
        // of scope.
        caseEngine.RemovePhaseHook(hook);

        EXPECT_EQ(done, 1);
        EXPECT_NEAR(doneAt, c.completesAt, 2 * kFrame);
        EXPECT_TRUE(caseRemote.IsInitialized());
        EXPECT_EQ(caseRemote.IsFetched(), c.byFetch);
        std::vector<std::string> completionLines;
        // Keeps the completion lines in the order they were written and drops unrelated debug
        // output.
        for (const auto& text : log.Texts(engine::LogLevel::Debug))
            if (text.rfind("Completed by", 0) == 0) completionLines.push_back(text);
        EXPECT_EQ(completionLines, c.lines);
        if (c.settingsChangeAt) {
            ASSERT_TRUE(changedAt.has_value());
            EXPECT_NEAR(*changedAt, *c.settingsChangeAt, 2 * kFrame);
            EXPECT_EQ(caseSettings.MaxGameCountForInterstitial(), 3);
            EXPECT_EQ(caseSettings.InterstitialFrequency(), 45.5f);
        } else {
            EXPECT_FALSE(changedAt.has_value());
            EXPECT_EQ(caseSettings.InterstitialFrequency(), 30.0f);
        }
    }
}

// The defaults have to be handed over before the fetch, so that keys without a remote value read
// as the asset's own.
TEST_F(RemoteConfigTest, DefaultsFetchWithTheCacheLifetimeThenActivate) {
    Service().DependencyAnswers().Push(SimulatedAnswer::Succeed(0.1));
    Service().FetchAnswers().Push(SimulatedAnswer::Succeed(0.1));
    Init();
    engine.RunFor(1.0);
    ASSERT_EQ(completions, 1);
    EXPECT_EQ(Service().Calls().Names(),
              (std::vector<std::string>{"CheckDependencies", "SetDefaults", "Fetch", "Activate"}));
    // Three hours: 3 * 3600 = 10800 seconds.
    EXPECT_EQ(Service().Calls().Of("Fetch")[0].args["cacheExpirationSeconds"], 10800.0);
    EXPECT_EQ(Service().Calls().Of("SetDefaults")[0].args["keys"], 23);
    EXPECT_TRUE(EventAnalyticsWrapper::IsEnabled());
    // No remote values came: the service reports the asset's own values, the shipped reach levels
    // included.
    EXPECT_EQ(Service().GetValue("isAdsEnabled").StringValue(), "true");
    EXPECT_EQ(settings.AttributionKeys.ReachLevelEvents,
              MakeShippedFrameworkSettings().AttributionKeys.ReachLevelEvents);
    EXPECT_TRUE(remote.IsFetched());

    // A second fetch within 3 h is answered from the cache.
    remote.FetchDataAsync().Forget();
    engine.RunFrames(2);
    // The call is counted even though the cache answers it; the count shows requests, not network
    // traffic.
    EXPECT_EQ(Service().Calls().Count("Fetch"), 2);
}

// When the check fails the step does not complete early; it leaves the service alone and waits for
// the time-out.
TEST_F(RemoteConfigTest, UnavailableServiceSetsNoDefaultsAndTimesOut) {
    Service().DependencyAnswers().Push(SimulatedAnswer::Fail("missing", 0.5));
    // Set so that a fetch made by mistake would show, because ads would be turned off.
    Service().SetRemoteValues(json{{"isAdsEnabled", "false"}});
    int checks = 0;
    Init([&] { ++checks; });
    engine.RunFor(4.1);
    // The dependency callback runs after a failed check too.
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(*completedAt, 4.0, 2 * kFrame);
    EXPECT_EQ(Service().Calls().Names(), std::vector<std::string>{"CheckDependencies"});
    EXPECT_FALSE(EventAnalyticsWrapper::IsEnabled());
    EXPECT_TRUE(settings.IsAdsEnabled());
    EXPECT_FALSE(remote.IsFetched());
    // The user properties and the new user's event are still sent.
    EXPECT_EQ(engine::AnalyticsSdk::SimulatedEvents().UserProperties().count("custom_first_open_time"), 1u);
    EXPECT_EQ(analytics.events, std::vector<std::string>{"custom_first_open"});
}

// A failed fetch ends the wait at 0.5 + 0.5 = 1.0 s instead of holding the start-up until 4 s.
TEST_F(RemoteConfigTest, FailedFetchCompletesAtOnceWithoutCountingAsFetched) {
    Service().DependencyAnswers().Push(SimulatedAnswer::Succeed(0.5));
    Service().FetchAnswers().Push(SimulatedAnswer::Fail("offline", 0.5));
    Service().SetRemoteValues(json{{"isAdsEnabled", "false"}});
    std::vector<std::string> zuvoLines;
    auto listen = ZuvoLog::OnLog().Subscribe([&](const std::string& tag, const std::string& message) {
        zuvoLines.push_back(tag + ": " + message);
    });
    engine::LogCapture log;
    Init();
    engine.RunFor(4.5);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(*completedAt, 1.0, 2 * kFrame);
    EXPECT_TRUE(remote.IsInitialized());
    EXPECT_FALSE(remote.IsFetched());
    // Overwritten from what the service reports: its defaults, so the asset's own values.
    EXPECT_TRUE(settings.IsAdsEnabled());
    EXPECT_EQ(zuvoLines, std::vector<std::string>{"ZuvoRemoteConfig: Fetch failed: offline"});
    // The time-out words its line by whether the step has completed, not by whether the fetch
    // succeeded, so this text appears although IsFetched is false.
    EXPECT_EQ(log.Count("Completed by Timeout but Game is already fetched!"), 1);
}

TEST_F(RemoteConfigTest, UnreadableRemoteValuesStillCompleteOnTheFetch) {
    Service().DependencyAnswers().Push(SimulatedAnswer::Succeed(0.5));
    Service().FetchAnswers().Push(SimulatedAnswer::Succeed(0.5));
    // Two values that cannot be read and one that can. The good one must still be applied, and the
    // bad ones must not keep the step from completing.
    Service().SetRemoteValues(json{{"ReachLevelEvents", "{\"reachLevelEventData\":"},
                                   {"maxGameCountForInterstitial", "many"},
                                   {"isAdsEnabled", "false"}});
    Init();
    // Ends before the time-out, so the completion can come only from the fetch.
    engine.RunFor(1.5);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(*completedAt, 1.0, 2 * kFrame);
    EXPECT_TRUE(remote.IsFetched());
    EXPECT_FALSE(settings.IsAdsEnabled());
    EXPECT_EQ(settings.MaxGameCountForInterstitial(), 3);
    EXPECT_EQ(settings.AttributionKeys.ReachLevelEvents,
              MakeShippedFrameworkSettings().AttributionKeys.ReachLevelEvents);
}

TEST_F(RemoteConfigTest, RemoteReachLevelListReplacesTheShippedOne) {
    Service().DependencyAnswers().Push(SimulatedAnswer::Succeed(0.1));
    Service().FetchAnswers().Push(SimulatedAnswer::Succeed(0.1));
    // The list is given here as a JSON object, not as a ready text. The outer braces around the
    // level entry make it a list with one element.
    Service().SetRemoteValues(
        json{{"ReachLevelEvents",
              json{{"reachLevelEventData", {{{"levelIndex", 5}, {"ios", "A"}, {"android", "B"}}}}}}});
    Init();
    engine.RunFor(0.5);
    // Guards the index 0 used by the checks that follow.
    ASSERT_EQ(settings.AttributionKeys.ReachLevelEvents.size(), 1u);
    EXPECT_EQ(settings.AttributionKeys.ReachLevelEvents[0].levelIndex, 5);
    EXPECT_EQ(settings.AttributionKeys.ReachLevelEvents[0].eventId.iOS, "A");
    EXPECT_EQ(settings.AttributionKeys.ReachLevelEvents[0].eventId.android, "B");
}

TEST_F(RemoteConfigTest, NewUserGetsFirstOpenTimeAndEventsInOrder) {
    // Read as UTC, this moment is 1798370694 seconds after the start of 1970, the text expected
    // below. The clock is set before Init because the time is stored during that call.
    engine::DateTime::SetClockForTests(engine::DateTime(2026, 12, 27, 11, 24, 54));
    engine::Application::SetVersion("3.1.4");
    engine::AnalyticsSdk::SimulatedAttributionService().Start(engine::AttributionConfig("placeholder"));
    remote.Construct(settings, nullptr); // through a router of its own
    Service().DependencyAnswers().Push(SimulatedAnswer::Succeed(0.5));
    // The properties and the event must go out after the dependency check without waiting for the
    // fetch.
    Service().FetchAnswers().Push(SimulatedAnswer::Never());
    auto& events = engine::AnalyticsSdk::SimulatedEvents();
    // Starts at -1 so that a callback that did not run differs from one that saw no properties.
    int propertiesAtCheck = -1;
    Init([&] { propertiesAtCheck = events.Calls().Count("SetUserProperty"); });
    // Checked before the engine advances: the first-open time is stored by Init itself, not by the
    // later answer.
    EXPECT_EQ(ZuvoRemoteConfig::FirstOpenTime(), "1798370694");
    EXPECT_EQ(engine::Preferences::GetString("ZaziVezov.Framework.Config.FirstOpenTime"), "1798370694");
    engine.RunFor(1.0);

    EXPECT_EQ(propertiesAtCheck, 1) << "onDependencyCheck runs right after the first-open time property";
    std::vector<std::string> sequence;
    // Properties and events are merged into one list, because the test is about their order
    // relative to each other and separate lists would lose it.
    for (const auto& call : events.Calls().All()) {
        if (call.name == "SetUserProperty")
            sequence.push_back(call.args["name"].get<std::string>() + "=" +
                               call.args["value"].get<std::string>());
        else if (call.name == "LogEvent")
            sequence.push_back("event " + call.args["name"].get<std::string>());
    }
    EXPECT_EQ(sequence, (std::vector<std::string>{
                            "custom_first_open_time=1798370694",
                            "attribution_device_id=" + engine::AnalyticsSdk::Attribution().GetDeviceId(),
                            "custom_first_open_version=3.1.4",
                            "event custom_first_open",
                        }));
    EXPECT_TRUE(EventAnalyticsWrapper::IsEnabled());
}

TEST_F(RemoteConfigTest, ReturningUserSendsTheStoredTimeOnly) {
    // Saving the framework data is what makes the user count as returning, so it has to happen
    // before Init decides whether to store a first-open time.
    ZuvoFrameworkData::Save();
    auto& attribution = engine::AnalyticsSdk::SimulatedAttributionService();
    attribution.SetDeviceId("device-7");
    attribution.Start(engine::AttributionConfig("placeholder"));
    Service().DependencyAnswers().Push(SimulatedAnswer::Succeed(0.5));
    Init();
    engine.RunFor(1.0);
    // No time was stored for this user, so it reads as "0", and that text is what is sent.
    EXPECT_EQ(ZuvoRemoteConfig::FirstOpenTime(), "0");
    const auto& properties = engine::AnalyticsSdk::SimulatedEvents().UserProperties();
    EXPECT_EQ(properties.at("custom_first_open_time"), "0");
    EXPECT_EQ(properties.at("attribution_device_id"), "device-7");
    EXPECT_EQ(properties.count("custom_first_open_version"), 0u);
    EXPECT_TRUE(analytics.events.empty());
}

TEST_F(RemoteConfigTest, NewUserMarkedReturningBeforeALateCheckSendsNoFirstOpenEvent) {
    engine::DateTime::SetClockForTests(engine::DateTime(2026, 1, 2, 3, 4, 5));
    // The check answers at 5 s, after the time-out has completed the step at 4 s. By then the
    // callback has saved the data and the user is no longer new.
    Service().DependencyAnswers().Push(SimulatedAnswer::Succeed(5.0));
    // The start-up marks the user as returning once the step has completed.
    remote.Init(true, {}, [] { ZuvoFrameworkData::Save(); });
    engine.RunFor(6.0);
    EXPECT_FALSE(ZuvoFrameworkData::IsNewUser());
    // The time was stored during Init, while the user was still new, so it is sent although the
    // version and the event are left out.
    EXPECT_NE(ZuvoRemoteConfig::FirstOpenTime(), "0");
    const auto& properties = engine::AnalyticsSdk::SimulatedEvents().UserProperties();
    EXPECT_EQ(properties.at("custom_first_open_time"), ZuvoRemoteConfig::FirstOpenTime());
    EXPECT_EQ(properties.count("custom_first_open_version"), 0u);
    EXPECT_TRUE(analytics.events.empty());
}

// The value is withheld until completion, so a caller cannot act on a variant before the fetch has
// had its chance.
TEST_F(RemoteConfigTest, ABKeyIsEmptyUntilTheStepCompletes) {
    Service().DependencyAnswers().Push(SimulatedAnswer::Succeed(0.5));
    Service().FetchAnswers().Push(SimulatedAnswer::Succeed(0.5));
    // This key is not among the fields given as defaults, so its value can come only from the
    // service.
    Service().SetRemoteValues(json{{"ABTestKey", "variant-b"}});
    Init();
    EXPECT_EQ(remote.GetABKeyValue(), "");
    // At 0.75 s the check has answered and the fetch is under way, since its answer is due at 1.0
    // s.
    engine.RunFor(0.75);
    EXPECT_EQ(remote.GetABKeyValue(), "") << "fetch asked, not completed";
    engine.RunFor(0.5);
    ASSERT_EQ(completions, 1);
    EXPECT_EQ(remote.GetABKeyValue(), "variant-b");
}

// The check never answers, so no defaults or remote values are present and the key reads as empty
// even after completion.
TEST_F(RemoteConfigTest, ABKeyAfterATimeoutReadsTheServiceAsItStands) {
    Service().DependencyAnswers().Push(SimulatedAnswer::Never());
    Init();
    engine.RunFor(4.1);
    ASSERT_EQ(completions, 1);
    EXPECT_EQ(remote.GetABKeyValue(), "");
}

TEST_F(RemoteConfigTest, SecondInitKeepsTheGuardAndTheNewCallback) {
    // A standing answer serves each check, which is needed here because the step is started twice.
    Service().DependencyAnswers().SetStanding(SimulatedAnswer::Never());
    Init();
    engine.RunFor(4.1);
    ASSERT_EQ(completions, 1);
    int second = 0;
    // Opened after the first completion, so the line counted below belongs to the second run.
    engine::LogCapture log;
    remote.Init(true, {}, [&] { ++second; });
    engine.RunFor(4.1);
    // The completion guard is not reset by a second Init. Its time-out finds the step already
    // complete, logs that and leaves the new callback uncalled.
    EXPECT_EQ(second, 0);
    EXPECT_EQ(log.Count("Completed by Timeout but Game is already fetched!"), 1);
}

// The message reaches listeners because the fixture sets the log level to debug.
TEST_F(RemoteConfigTest, DebugLogWritesUnderTheTag) {
    std::vector<std::string> seen;
    auto listen = ZuvoLog::OnLog().Subscribe(
        [&](const std::string& tag, const std::string& message) { seen.push_back(tag + "|" + message); });
    remote.DebugLog("hello");
    EXPECT_EQ(seen, std::vector<std::string>{"ZuvoRemoteConfig|hello"});
}

// Destroying the step must cancel its pending work, or a late answer would reach an object that no
// longer exists.
TEST_F(RemoteConfigTest, GoneBeforeItsAnswersComeNothingRuns) {
    Service().DependencyAnswers().Push(SimulatedAnswer::Succeed(0.5));
    Service().FetchAnswers().Push(SimulatedAnswer::Succeed(0.5));
    ZuvoFrameworkSettings local = MakeShippedFrameworkSettings();
    int done = 0;
    {
        auto early = std::make_unique<ZuvoRemoteConfig>();
        early->Construct(local, &analytics);
        early->Init(true, {}, [&] { ++done; });
        // At 0.7 s the fetch has been asked for and its answer is due at 1.0 s, so the object goes
        // while both the fetch and the time-out are pending.
        engine.RunFor(0.7); // the fetch has been asked for
    }
    engine::LogCapture log;
    // Runs past the moments when the fetch and the 4 s time-out would have acted.
    engine.RunFor(5.0);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(log.Count("Completed by"), 0);
}

TEST_F(RemoteConfigTest, InstallerBindsOneInjectedInstance) {
    auto container = engine::DiContainer::Create();
    // Binds the fixture's own settings object, so the override made by the resolved step can be
    // read from it afterwards.
    container->BindInstance(settings);
    container->Bind<ZuvoAnalytics, RecordingAnalytics>().FromInstance(analytics);
    RemoteConfigInstaller::Install(*container);
    // Both results are taken by reference and compared by address, which shows that the container
    // hands out one shared instance.
    auto& first = container->Resolve<ZuvoRemoteConfig>();
    EXPECT_EQ(&first, &container->Resolve<ZuvoRemoteConfig>());

    Service().DependencyAnswers().Push(SimulatedAnswer::Succeed(0.1));
    Service().FetchAnswers().Push(SimulatedAnswer::Succeed(0.1));
    Service().SetRemoteValues(json{{"latestAppVersion", "9.9.9"}});
    int done = 0;
    first.Init(true, {}, [&] { ++done; });
    engine.RunFor(0.5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(settings.LatestAppVersion(), "9.9.9");
    // The event arrives in the recording router, so the container has passed the bound instance on
    // to the step.
    EXPECT_EQ(analytics.events, std::vector<std::string>{"custom_first_open"});
}

} // namespace
