/*
 * Checks how ZuvoAnalytics turns game reports, such as progression records, level starts and ends,
 * ads and consent, into calls on the simulated SDKs. Most tests drive the fixture's analytics
 * object and then read back what the simulators recorded, through the helpers below or the
 * fixture's accessors. Records pile up within a test, so many checks look at the newest entry or
 * at what follows a mark taken beforehand. A level duration needs a start with the same index and
 * id before the end. Tests that move the persistent data path put the former one back at their
 * end.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AnalyticsTest.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/platform/OutsideCalls.h"
#include "engine/runtime/Resources.h"
#include "engine/time/Time.h"
#include "framework/analytics/ProgressionData.h"
#include "support/TempFolder.h"

using namespace framework;
using nlohmann::json;

namespace {

using Texts = std::vector<std::pair<std::string, std::string>>;

// The parameters of the last event of that name, as the event-analytics SDK got them.
Texts LastEventTexts(const std::string& name) {
    // The search runs from the newest event backwards, so when a test sends the same name several
    // times the latest one is returned.
    const auto& sent = engine::AnalyticsSdk::SimulatedEvents().SentEvents();
    for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
        if (it->name != name) continue;
        Texts texts;
        for (const auto& parameter : it->parameters) {
            EXPECT_TRUE(parameter.value.IsText()) << parameter.name;
            texts.emplace_back(parameter.name, parameter.value.ToString());
        }
        return texts;
    }
    // An event sent without parameters also gives an empty list, so a missing event is recorded as
    // a failure here to tell the two apart.
    ADD_FAILURE() << "no event " << name;
    return {};
}

// The parameters of the last event the social SDK sent, with their own JSON kinds.
json LastSocialParameters() {
    // With no call recorded the result is a null json. Looking up a key in it gives null again, so
    // a caller's kind checks such as is_number_float fail instead of reading a call that isn't
    // there.
    auto calls = engine::AnalyticsSdk::SimulatedSocialEventsService().Calls().Of("LogAppEvent");
    if (calls.empty()) return json();
    return calls.back().args["parameters"];
}

std::vector<json> ProgressionSdkEvents() {
    std::vector<json> events;
    for (const auto& call : engine::AnalyticsSdk::SimulatedProgression().Calls().Of("AddProgressionEvent"))
        events.push_back(call.args);
    return events;
}

class ZuvoAnalyticsTest : public AnalyticsTest {};

// One record gives two shapes: named parameters for the event SDKs and one joined text for the
// progression SDK. Whitespace-only texts count as not set and are left out, while zero numbers are
// kept. So Complete, a blank status value, level, 7, no id and 12.5 give four parameters and the
// text level_7.
TEST_F(ZuvoAnalyticsTest, ProgressionRecordBecomesOrderedParametersAndAFirstPart) {
    StartBackends();
    struct Case {
        const char* name;
        ProgressionData record;
        Texts parameters;
        std::string firstPart;
        // Kept apart from the progressionStatus parameter because the two differ for an unknown
        // status: 9 goes to event analytics as the text 9 but to the progression SDK as Start.
        std::string sdkStatus;
    };
    auto record = [](ProgressionStatus status, std::string statusValue, std::string progression01,
                     int intValue, std::string stringValue, float duration) {
        ProgressionData data;
        data.progressionStatus = status;
        data.statusValue = std::move(statusValue);
        data.progression01 = std::move(progression01);
        data.progression01IntValue = intValue;
        data.progression01StringValue = std::move(stringValue);
        data.progression01Duration = duration;
        return data;
    };
    const std::vector<Case> cases = {
        {"level start with an id",
         record(ProgressionStatus::Start, "", "level", 4, "Lvl12", 0.0f),
         {{"progressionStatus", "Start"},
          {"progression01", "level"},
          {"progression01IntValue", "4"},
          {"progression01Duration", "0"},
          {"progression01StringValue", "Lvl12"}},
         "level_4_Lvl12",
         "Start"},
        {"blank status, missing id",
         record(ProgressionStatus::Complete, "  ", "level", 7, "", 12.5f),
         {{"progressionStatus", "Complete"},
          {"progression01", "level"},
          {"progression01IntValue", "7"},
          {"progression01Duration", "12.5"}},
         "level_7",
         "Complete"},
        {"skipped level",
         record(ProgressionStatus::Fail, "skipped", "level", 3, "\t", 0.25f),
         {{"progressionStatus", "Fail"},
          {"statusValue", "skipped"},
          {"progression01", "level"},
          {"progression01IntValue", "3"},
          {"progression01Duration", "0.25"}},
         "level_3",
         "Fail"},
        {"start-up step, nothing set", record(ProgressionStatus::Start, "", "remotefetch", 0, "", 0.0f),
         Texts{{"progressionStatus", "Start"},
               {"progression01", "remotefetch"},
               {"progression01IntValue", "0"},
               {"progression01Duration", "0"}},
         "remotefetch_0", "Start"},
        {"status outside the enumeration",
         record(static_cast<ProgressionStatus>(9), "\n", "gdpr", -2, "x", 0.1f),
         {{"progressionStatus", "9"},
          {"progression01", "gdpr"},
          {"progression01IntValue", "-2"},
          {"progression01Duration", "0.1"},
          {"progression01StringValue", "x"}},
         "gdpr_-2_x",
         "Start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analytics.TrackProgression(c.record);
        EXPECT_EQ(LastEventTexts("progression"), c.parameters);
        auto sdk = ProgressionSdkEvents();
        ASSERT_FALSE(sdk.empty());
        EXPECT_EQ(sdk.back()["status"], c.sdkStatus);
        // The index and the id are joined to progression01 with underscores, and a negative index
        // keeps its sign: gdpr, -2 and x give gdpr_-2_x. The status value is not part of it, so
        // the skipped level gives just level_3.
        EXPECT_EQ(sdk.back()["progression01"], c.firstPart);
        EXPECT_EQ(sdk.back()["progression02"], "");
        EXPECT_EQ(sdk.back()["progression03"], "");
        EXPECT_FALSE(sdk.back().contains("dropped"));
        // The social SDK keeps the kinds: the index an integer, the duration a float.
        json social = LastSocialParameters();
        EXPECT_TRUE(social["progression01IntValue"].is_number_integer());
        EXPECT_TRUE(social["progression01Duration"].is_number_float());
        EXPECT_FLOAT_EQ(social["progression01Duration"].get<float>(), c.record.progression01Duration);
    }
}

// StartBackends isn't called here, yet both log lines must appear. The first describes the record,
// the second the event made from it, and they order the fields differently: the string value comes
// before the duration in the first and after it in the second.
TEST_F(ZuvoAnalyticsTest, ProgressionIsLoggedInItsTextForm) {
    std::vector<std::string> lines;
    // The subscription has to stay alive until TrackProgression has run. Messages under other tags
    // are left out so that the line count below is exact.
    auto listen = ZuvoLog::OnLog().Subscribe([&](const std::string& tag, const std::string& message) {
        if (tag == ZuvoAnalytics::Tag) lines.push_back(message);
    });
    ProgressionData data;
    data.progressionStatus = ProgressionStatus::Fail;
    data.statusValue = "skipped";
    data.progression01 = "level";
    data.progression01IntValue = 4;
    data.progression01StringValue = "Lvl12";
    data.progression01Duration = 1.5f;
    analytics.TrackProgression(data);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "# Progression # Status: Fail  -- StatusValue: skipped   -- progression01: level   -- "
              "progression01IntValue: 4   -- progression01StringValue: Lvl12   -- "
              "progression01Duration: 1.5");
    EXPECT_EQ(lines[1],
              "Tracking Regular Event : progression  ***** progressionStatus : Fail  ***** statusValue "
              ": skipped  ***** progression01 : level  ***** progression01IntValue : 4  ***** "
              "progression01Duration : 1.5  ***** progression01StringValue : Lvl12");
}

TEST_F(ZuvoAnalyticsTest, FloatParameterReachesSocialAsFloatAndEventAnalyticsAsText) {
    StartBackends();
    // The same three values go to both SDKs. Social keeps 0.1f as a number, which widened to
    // double isn't exactly 0.1, so it is read back as a float; event analytics gets the short text
    // 0.1.
    analytics.TrackEvent("test_event", {{"testfloat", 0.1f}, {"testint", 6}, {"teststring", "test"}});

    json social = LastSocialParameters();
    ASSERT_TRUE(social["testfloat"].is_number_float());
    EXPECT_FLOAT_EQ(social["testfloat"].get<float>(), 0.1f);
    EXPECT_EQ(social["testint"], 6);
    EXPECT_EQ(social["teststring"], "test");
    EXPECT_FALSE(Social().Calls().Of("LogAppEvent").back().args.contains("valueToSum"));

    EXPECT_EQ(LastEventTexts("test_event"),
              (Texts{{"testfloat", "0.1"}, {"testint", "6"}, {"teststring", "test"}}));
}

// StartBackends isn't called, so the social SDK is still down when both events are tracked. Event
// analytics must get both names in order all the same, and the one without parameters arrives with
// an empty list.
TEST_F(ZuvoAnalyticsTest, EventBeforeTheSocialSdkStartsStillReachesEventAnalytics) {
    engine::LogCapture log;
    analytics.TrackEvent("early", {{"placement", "menu"}});
    analytics.TrackEvent("bare");
    // Kept back by the wrapper: the SDK is never asked, so it warns about nothing.
    EXPECT_EQ(Social().Calls().Count("LogAppEvent"), 0);
    EXPECT_EQ(log.Count("before the SDK is initialised"), 0);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"early", "bare"}));
    EXPECT_TRUE(LastEventTexts("bare").empty());
}

// One engine per case. Level attempts as the home menu, the level controller and retries report them. Each
// step is a start, an end or a wait; each end's duration is checked, then what is left pending.
TEST(LevelDurationTest, EachLevelEndIsMeasuredFromItsOwnStart) {
    // The steps are filled in by position, so a Win or Fail gives 0 for seconds to reach expected:
    // {Step::Win, 4, "A", 0, 2.0} ends level 4 with id A and expects 2 seconds.
    struct Step {
        enum Kind { Start, Win, Fail, Wait } kind;
        int index = 0;
        std::string id;
        double seconds = 0;     // Wait
        double expected = 0;    // Win, Fail: the duration sent
        bool unmatched = false; // Win, Fail: no start to match, so an error line
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // Starts that still have no end after the last step. A repeated start with the same index
        // and id doesn't add to them.
        size_t pending;
    };
    // A repeated start for the same index and id replaces the former one: starts at 0 and 0.5 s
    // and a win at 2.5 s must give 2.0, not 2.5. An end uses up its start, so a second end of the
    // same attempt is unmatched and sends 0. Index and id must both match: a win for 4,B leaves
    // the start of 4,A pending.
    const std::vector<Case> cases = {
        {"one attempt", {{Step::Start, 4, "A"}, {Step::Wait, 0, "", 2.0}, {Step::Win, 4, "A", 0, 2.0}}, 0},
        {"started twice by menu and controller",
         {{Step::Start, 4, "A"},
          {Step::Wait, 0, "", 0.5},
          {Step::Start, 4, "A"},
          {Step::Wait, 0, "", 2.0},
          {Step::Win, 4, "A", 0, 2.0},
          {Step::Start, 5, "B"},
          {Step::Wait, 0, "", 1.0},
          {Step::Win, 5, "B", 0, 1.0}},
         0},
        {"fail then retry",
         {{Step::Start, 4, "A"},
          {Step::Wait, 0, "", 1.0},
          {Step::Fail, 4, "A", 0, 1.0},
          {Step::Start, 4, "A"},
          {Step::Wait, 0, "", 3.0},
          {Step::Win, 4, "A", 0, 3.0}},
         0},
        {"abandoned attempt restarted later",
         {{Step::Start, 4, "A"},
          {Step::Wait, 0, "", 5.0},
          {Step::Start, 4, "A"},
          {Step::Wait, 0, "", 1.0},
          {Step::Fail, 4, "A", 0, 1.0},
          {Step::Fail, 4, "A", 0, 0.0, true}},
         0},
        {"another level stays pending",
         {{Step::Start, 4, "A"},
          {Step::Start, 5, "B"},
          {Step::Wait, 0, "", 1.0},
          {Step::Win, 4, "A", 0, 1.0}},
         1},
        {"never started", {{Step::Fail, 9, "Z", 0, 0.0, true}}, 0},
        {"same index, other id", {{Step::Start, 4, "A"}, {Step::Win, 4, "B", 0, 0.0, true}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The router below is new for each case too, so no pending start carries over. The engine
        // is declared first and therefore outlives the router.
        engine::Engine caseEngine;
        ZuvoFrameworkSettings caseSettings = MakeShippedFrameworkSettings();
        ZuvoAnalytics router;
        router.Construct(caseSettings, nullptr, nullptr);
        for (const Step& step : c.steps) {
            SCOPED_TRACE(std::to_string(step.index) + step.id);
            if (step.kind == Step::Wait) {
                caseEngine.RunFor(step.seconds);
                continue;
            }
            if (step.kind == Step::Start) {
                router.OnGameStarted(step.index, step.id, "");
                continue;
            }
            engine::LogCapture log;
            router.OnGamePlayed(step.index, step.id, step.kind == Step::Win, "");
            const std::string error = "Custom Duration List does not have an item registered with [" +
                                      std::to_string(step.index) + "," + step.id + "]";
            EXPECT_EQ(log.Count(error), step.unmatched ? 1 : 0);
            Texts sent = LastEventTexts("progression");
            // Even an unmatched end must send its progression event, with duration 0; the error
            // line doesn't replace it.
            ASSERT_FALSE(sent.empty());
            EXPECT_EQ(sent[0].second, step.kind == Step::Win ? "Complete" : "Fail");
            const auto& parameters = engine::AnalyticsSdk::SimulatedEvents().SentEvents().back().parameters;
            // Looked up by name because the position isn't fixed in general: a statusValue that
            // isn't blank moves the duration one place down.
            auto duration = std::find_if(parameters.begin(), parameters.end(),
                                         [](const auto& p) { return p.name == "progression01Duration"; });
            ASSERT_NE(duration, parameters.end());
            // Event analytics holds the duration as text, so it is parsed back. The tolerance of
            // 2/60, about 0.033 s, is far below the 0.5 s by which the replaced start in the
            // second case would be wrong.
            EXPECT_NEAR(std::stod(duration->value.ToString()), step.expected, 2.0 / 60.0);
        }
        EXPECT_EQ(router.Durations().size(), c.pending);
    }
}

// Init must keep the pending starts. The level begins 1 second before Init and ends 1 second after
// it, so the duration has to be 2 and not 1.
TEST_F(ZuvoAnalyticsTest, LevelStartedBeforeInitIsStillMatched) {
    analytics.OnGameStarted(2, "Lvl2", "");
    engine.RunFor(1.0);
    RegisterProgressionKeys();
    analytics.Init(true);
    ASSERT_EQ(analytics.Durations().size(), 1u);
    engine.RunFor(1.0);
    engine::LogCapture log;
    analytics.OnGamePlayed(2, "Lvl2", true, "");
    EXPECT_EQ(log.Count("Custom Duration List"), 0);
    EXPECT_TRUE(analytics.Durations().empty());
    EXPECT_NEAR(LastSocialParameters()["progression01Duration"].get<double>(), 2.0, 2.0 / 60.0);
}

TEST_F(ZuvoAnalyticsTest, DurationRunsOnTheUnscaledClock) {
    StartBackends();
    analytics.OnGameStarted(1, "Lvl1", "");
    engine::Time::SetTimeScale(0.0f); // a paused game
    engine.RunFor(1.0);
    engine::Time::SetTimeScale(2.0f);
    engine.RunFor(1.0);
    // The false flag gives the status Fail, and the text skipped travels as statusValue in second
    // place, directly after the status.
    analytics.OnGamePlayed(1, "Lvl1", false, "skipped");
    EXPECT_NEAR(LastSocialParameters()["progression01Duration"].get<double>(), 2.0, 2.0 / 60.0);
    EXPECT_EQ(LastEventTexts("progression")[1],
              (std::pair<std::string, std::string>{"statusValue", "skipped"}));
}

TEST_F(ZuvoAnalyticsTest, LevelStartSetsCrashKeysFiresMilestonesThenSendsTheStartRecord) {
    StartBackends();
    // Starting the backends may leave records of its own, so the state before the level start is
    // kept and the checks look at what was added after it.
    const size_t keysBefore = Crash().Calls().Of("SetCustomKey").size();
    const size_t mark = AttributionMark();
    engine::LogCapture log;
    analytics.OnGameStarted(5, "Lvl5", "");

    std::vector<std::string> keys;
    auto keyCalls = Crash().Calls().Of("SetCustomKey");
    // Copying the tail of the calls leaves the keys set by this level start, in order: levelId
    // first, then levelNumber, both as text.
    for (const auto& call : std::vector<engine::SdkCall>(keyCalls.begin() + keysBefore, keyCalls.end()))
        keys.push_back(call.args["key"].get<std::string>() + "=" + call.args["value"].get<std::string>());
    EXPECT_EQ(keys, (std::vector<std::string>{"levelId=Lvl5", "levelNumber=5"}));
    EXPECT_EQ(log.Count("Adding duration[5,Lvl5]"), 1);
    // The shipped settings have a milestone at level index 5.
    EXPECT_EQ(AttributionTokens(mark), std::vector<std::string>{"zuvoevent_level5"});
    std::vector<std::string> names = EventNames();
    ASSERT_GE(names.size(), 2u);
    // Order matters here: the milestone's ReachLevel goes out before the progression record of the
    // same level start.
    EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()),
              (std::vector<std::string>{"ReachLevel", "progression"}));
    EXPECT_EQ(LastEventTexts("ReachLevel"), (Texts{{"level", "5"}}));
    EXPECT_EQ(ProgressionSdkEvents().back()["progression01"], "level_5_Lvl5");
}

TEST_F(ZuvoAnalyticsTest, AdEventsCountAndSendWatchEventsOnlyOffThePlainMediationWrapper) {
    struct Case {
        const char* name;
        // The bool says whether the ad came through the plain mediation wrapper. The lambdas hide
        // the different signatures, since a banner refresh has no placement.
        std::function<void(ZuvoAnalytics&, bool)> report;
        std::string event; // empty: no named event
        const char* counter;
        std::string watch;
    };
    const std::vector<Case> cases = {
        {"banner", [](ZuvoAnalytics& a, bool plain) { a.OnBannerRefresh(plain); }, "",
         ConversionValueHandler::BannerCountKey, "banner_watch"},
        {"interstitial",
         [](ZuvoAnalytics& a, bool plain) { a.OnInterstitialShown("levelcomplete_interstitial", plain); },
         "interstitial_shown", ConversionValueHandler::InterstitialCountKey, "interstitial_watch"},
        {"rewarded granted",
         [](ZuvoAnalytics& a, bool plain) { a.OnRewardedComplete("shop_rewarded", plain); }, "rewarded_shown",
         ConversionValueHandler::RewardedCountKey, "rewarded_watch"},
    };
    StartBackends();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both values raise the counter by 1, but only false sends the watch event. Over the two
        // rounds each counter gains 2 while attribution gets one token.
        for (bool plain : {true, false}) {
            SCOPED_TRACE(plain ? "plain mediation" : "other wrapper");
            int before = engine::Preferences::GetInt(c.counter);
            size_t events = Events().SentEvents().size();
            const size_t mark = AttributionMark();
            c.report(analytics, plain);
            EXPECT_EQ(engine::Preferences::GetInt(c.counter), before + 1);
            // A banner refresh adds no event, while the other two add exactly one, with the
            // placement as its single parameter.
            EXPECT_EQ(Events().SentEvents().size(), events + (c.event.empty() ? 0 : 1));
            if (!c.event.empty()) {
                EXPECT_EQ(Events().SentEvents().back().name, c.event);
                EXPECT_EQ(Events().SentEvents().back().parameters.size(), 1u);
            }
            EXPECT_EQ(AttributionTokens(mark),
                      plain ? std::vector<std::string>{} : std::vector<std::string>{c.watch});
        }
    }
    // The rewarded video on screen is only an event.
    const size_t mark = AttributionMark();
    analytics.OnRewardedShown("shop_rewarded");
    EXPECT_EQ(LastEventTexts("rewarded_trigger"), (Texts{{"placement", "shop_rewarded"}}));
    EXPECT_EQ(LastEventTexts("interstitial_shown"), (Texts{{"placement", "levelcomplete_interstitial"}}));
    EXPECT_TRUE(AttributionTokens(mark).empty());
    EXPECT_EQ(conversion.RewardedCount(), 2);
}

TEST_F(ZuvoAnalyticsTest, EmptyWatchIdSendsNoAttributionEventButStillCounts) {
    // The JSON gives ids for banner and interstitial and leaves out the rewarded one, which keeps
    // its shipped value rewarded_watch. That one token shows that attribution was running while
    // the other two ads sent nothing to it.
    ASSERT_TRUE(settings.FromJson(json{{"impressionWatch",
                                        {{"bannerWatchEventId", {{"iOS", "ios_banner"}, {"android", ""}}},
                                         {"interstitialWatchEventId", {{"iOS", ""}, {"android", ""}}}}}}));
    StartBackends();
    const size_t mark = AttributionMark();
    analytics.OnBannerRefresh(false);
    analytics.OnInterstitialShown("levelcomplete_interstitial", false);
    analytics.OnRewardedComplete("shop_rewarded", false);
    EXPECT_EQ(AttributionTokens(mark), std::vector<std::string>{"rewarded_watch"});
    EXPECT_EQ(conversion.BannerCount(), 1);
    EXPECT_EQ(conversion.InterstitialCount(), 1);
}

TEST_F(ZuvoAnalyticsTest, WithoutACountHandlerAdEventsStillGo) {
    ZuvoAnalytics bare;
    // With null pointers there is no conversion handler to count ads and no handler for reached
    // levels. The named ad events must still go out.
    bare.Construct(settings, nullptr, nullptr);
    StartBackends();
    bare.OnBannerRefresh(true);
    bare.OnInterstitialShown("levelcomplete_interstitial", true);
    bare.OnRewardedComplete("shop_rewarded", true);
    EXPECT_EQ(EventCount("interstitial_shown"), 1);
    EXPECT_EQ(EventCount("rewarded_shown"), 1);
    // The test looks for the key itself, because a missing count and a stored 0 could look the
    // same when read as a number.
    for (const char* key :
         {ConversionValueHandler::BannerCountKey, ConversionValueHandler::InterstitialCountKey,
          ConversionValueHandler::RewardedCountKey})
        EXPECT_FALSE(engine::Preferences::HasKey(key)) << key;
}

TEST_F(ZuvoAnalyticsTest, InitStartsTheBackendsAndSendsNewInstallOncePerInstall) {
    // The preferences are saved as prefs.json under the persistent data path, so that path points
    // to a fresh folder while the test runs.
    engine::testing::TempFolder folder;
    const std::filesystem::path previous = engine::Application::PersistentDataPath();
    engine::Application::SetPersistentDataPath(folder.path);
    RegisterProgressionKeys();

    analytics.Init(true);
    // On disk at once: a crash now must not send it again on the next start.
    {
        std::ifstream in(folder / "prefs.json");
        // Parsed from the file itself, because a value read through Preferences could come from
        // memory without having been written.
        json stored = json::parse(in);
        EXPECT_EQ(stored["NewInstallSentKey"]["value"], 1);
    }
    EXPECT_EQ(Social().Calls().Count("Init"), 1);
    EXPECT_TRUE(Progression().IsInitialized());
    ASSERT_EQ(Crash().Calls().Count("SetCollectionEnabled"), 1);
    EXPECT_EQ(Crash().Calls().Of("SetCollectionEnabled")[0].args["enabled"], true);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"NewInstall"});
    EXPECT_TRUE(LastEventTexts("NewInstall").empty());
    // The first start leaves time for the social SDK to come up before ActivateApp is checked. The
    // second start below finds it already up and needs no frames.
    engine.RunFor(0.5);
    EXPECT_EQ(Social().Calls().Count("ActivateApp"), 1);

    // The next start of the application.
    ZuvoAnalytics next;
    next.Construct(settings, &conversion, &reachLevel);
    next.Init(true);
    // The stored flag holds the event back although next is a new object with nothing in memory,
    // so the total stays at 1.
    EXPECT_EQ(EventCount("NewInstall"), 1);
    EXPECT_EQ(Social().Calls().Count("ActivateApp"), 2) << "the SDK is up: only the app-open signal";
    engine::Application::SetPersistentDataPath(previous);
}

TEST_F(ZuvoAnalyticsTest, ABDetailsAreLoggedAndSentAsAnEventOfThatName) {
    std::vector<std::string> lines;
    // Tag and message are joined with a bar so that one comparison covers both. No tag is filtered
    // out, so an extra line from elsewhere would fail the test too.
    auto listen = ZuvoLog::OnLog().Subscribe(
        [&](const std::string& tag, const std::string& message) { lines.push_back(tag + "|" + message); });
    analytics.SetABDetails("variant_b");
    EXPECT_EQ(lines,
              (std::vector<std::string>{"ZuvoFramework.ZuvoAnalytics|User Has AB Test: variant_b ",
                                        "ZuvoFramework.ZuvoAnalytics|Tracking Regular Event : variant_b"}));
    EXPECT_EQ(EventNames(), std::vector<std::string>{"variant_b"});
}

TEST_F(ZuvoAnalyticsTest, UserPropertyTextSetsAPropertyNotAnEvent) {
    // The text is split at the equals sign into name and value. A text without one becomes a
    // property with the value True.
    analytics.SetUserProperty("favourite_case=harbour");
    analytics.SetUserProperty("tutorial_done");
    EXPECT_EQ(Events().Calls().Count("LogEvent"), 0);
    EXPECT_EQ(Events().UserProperties(),
              (std::map<std::string, std::string>{{"favourite_case", "harbour"}, {"tutorial_done", "True"}}));
}

TEST_F(ZuvoAnalyticsTest, ConsentSwitchesEventCollectionAndProgressionSubmission) {
    RegisterProgressionKeys();
    analytics.Init(true);
    // One consent call has to reach two SDKs, event analytics and progression. An event tracked
    // while consent is off must not be counted as sent.
    analytics.SetConsent(false);
    EXPECT_FALSE(Events().IsAnalyticsCollectionEnabled());
    EXPECT_FALSE(Progression().IsEventSubmissionEnabled());
    analytics.TrackEvent("while_off");
    EXPECT_EQ(EventCount("while_off"), 0);
    analytics.SetConsent(true);
    EXPECT_TRUE(Events().IsAnalyticsCollectionEnabled());
    EXPECT_TRUE(Progression().IsEventSubmissionEnabled());
}

TEST_F(ZuvoAnalyticsTest, ImpressionGoesToAttributionAsMediationRevenueUnchanged) {
    analytics.InitMMP();
    const std::string payload =
        R"({"revenue":0.0021,"network":"alpha","placement":"levelcomplete_interstitial"})";
    analytics.OnImpressionTrackedEvent(payload);
    auto calls = Attribution().Calls().Of("TrackAdRevenue");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args["source"], engine::IAttribution::AdRevenueSourceMediation);
    // The payload is compared as text and not as parsed JSON, so a reordered key or a rewritten
    // 0.0021 would fail.
    EXPECT_EQ(calls[0].args["payload"], payload);
    EXPECT_FALSE(calls[0].args.contains("dropped"));
}

TEST_F(ZuvoAnalyticsTest, EveryCallReachesEventsFileWithSecretsMasked) {
    engine::testing::TempFolder folder;
    const std::filesystem::path previous = engine::Application::PersistentDataPath();
    engine::Application::SetPersistentDataPath(folder.path);
    engine::OutsideCalls::SetFileEnabled(true);
    const std::string token = "tok-4411-attribution";
    const std::string secret = "sec-9911-progression";
    auto shipped = std::make_unique<ZuvoFrameworkSettings>(MakeShippedFrameworkSettings());
    shipped->AttributionKeys.AppToken = ZuvoPlatformSpecificString(token, token);
    // Registering moves the settings into Resources, so shipped is null from here on. It comes
    // before StartBackends so that attribution starts with this token.
    engine::Resources::Register(ZuvoFrameworkSettings::ResourceName, std::move(shipped));
    // Both listeners are in place before StartBackends, where the keys are handed to the SDKs, so
    // the start-up lines are searched as well.
    engine::LogCapture log;
    std::vector<std::string> zuvoLines;
    auto listen = ZuvoLog::OnLog().Subscribe(
        [&](const std::string&, const std::string& message) { zuvoLines.push_back(message); });

    StartBackends(secret);
    analytics.OnGameStarted(5, "Lvl5", "");
    analytics.OnInterstitialShown("levelcomplete_interstitial", false);

    std::ifstream in(folder / "events.jsonl");
    // The whole file is kept as one text for the substring searches below. The same text is then
    // read line by line, with one JSON object per line.
    std::string text(std::istreambuf_iterator<char>(in), {});
    std::vector<std::string> sdks;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        std::string sdk = json::parse(line)["sdk"].get<std::string>();
        if (std::find(sdks.begin(), sdks.end(), sdk) == sdks.end()) sdks.push_back(sdk);
    }
    std::sort(sdks.begin(), sdks.end());
    EXPECT_EQ(sdks,
              (std::vector<std::string>{"attribution", "crash", "eventAnalytics", "progression", "social"}));
    // Ordinary values such as the placement must stay readable in the file, so masking everything
    // would fail as well.
    EXPECT_NE(text.find("\"levelcomplete_interstitial\""), std::string::npos);
    EXPECT_NE(text.find("level_5_Lvl5"), std::string::npos);
    // The token did arrive at the SDK, so its absence from the file and the logs means that it was
    // masked, not that it was never used.
    EXPECT_TRUE(Attribution().AppTokenMatches(token));
    EXPECT_TRUE(Progression().IsInitialized());
    for (const std::string& hidden : {token, secret}) {
        EXPECT_EQ(text.find(hidden), std::string::npos) << hidden;
        for (const std::string& line : log.Texts())
            EXPECT_EQ(line.find(hidden), std::string::npos) << line;
        for (const std::string& line : zuvoLines)
            EXPECT_EQ(line.find(hidden), std::string::npos) << line;
    }
    engine::Application::SetPersistentDataPath(previous);
}

} // namespace
