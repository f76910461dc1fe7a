/*
 * Checks the milestone events and the conversion value: reached levels, days since the first open,
 * and the value computed from the ad counters. Each test sets a list, a stored time or counters,
 * triggers the router, handler or tracker, then compares the attribution tokens in the order they
 * were sent. The day tests depend on two inputs, the first-open text in the preferences and the
 * pinned clock, and on markers in the preferences that record what was already sent. Some tests
 * also read the preference file itself, to show that a value was saved and not just held in
 * memory.
 */
#include <climits>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AnalyticsTest.h"
#include "engine/core/Preferences.h"
#include "framework/analytics/AttributionWrapper.h"
#include "framework/analytics/DayIndexTracker.h"
#include "framework/remoteconfig/ZuvoRemoteConfig.h"

using namespace framework;
using nlohmann::json;

namespace {

// What the preference store holds on disk right now.
json StoredPreferences() {
    // Reads the file instead of asking Preferences, so a value that is only in memory fails the
    // test. A missing or half-written file makes the parse throw, which fails it as well.
    std::ifstream in(engine::Preferences::File());
    return json::parse(in);
}

class MilestoneTest : public AnalyticsTest {
protected:
    // Attribution is started before each test body, because AttributionTokens leaves out events
    // marked as dropped.
    MilestoneTest() { AttributionWrapper::Init(); }

    // The marker joins day and token, as in "0-day0_a", so two milestones on the same day are
    // remembered separately.
    static std::string Day(int index, const std::string& token) {
        return DayIndexTracker::MarkerKey(index, token);
    }
};

TEST_F(MilestoneTest, EveryStartOfAMilestoneLevelSendsAgain) {
    // Level 3 is listed twice with level 4 in between, so the handler has to go through the whole
    // list and not stop at its first match.
    settings.AttributionKeys.ReachLevelEvents = {
        {3, ZuvoPlatformSpecificString("ios_three", "")},
        {4, ZuvoPlatformSpecificString("ios_four", "four")},
        {3, ZuvoPlatformSpecificString("ios_three_b", "three_b")},
    };
    for (int attempt = 0; attempt < 3; ++attempt)
        reachLevel.OnGameStarted(3);
    reachLevel.OnGameStarted(2);

    // Three starts times two entries for level 3 give 6 events. The start of level 2 matches no
    // entry and adds nothing, and nothing is remembered between starts.
    EXPECT_EQ(EventCount("ReachLevel"), 6);
    for (const auto& sent : Events().SentEvents())
        EXPECT_EQ(sent.parameters, (engine::AnalyticsParameters{{"level", "3"}}));
    // In list order, the empty token of the running platform included.
    EXPECT_EQ(AttributionTokens(), (std::vector<std::string>{"", "three_b", "", "three_b", "", "three_b"}));
}

TEST_F(MilestoneTest, RemoteReplacementOfTheListTakesEffectAtTheNextStart) {
    reachLevel.OnGameStarted(5);
    ReachLevelEventsData remote;
    remote.reachLevelEventData = {{6, "ios6", "android6"}};
    settings.SetReachLevelEvents(remote);
    // Level 5 was a milestone in the shipped list and is gone from the new one, so this start
    // sends nothing. The handler therefore reads the settings at each start and keeps no copy from
    // Construct.
    reachLevel.OnGameStarted(5);
    reachLevel.OnGameStarted(6);
    EXPECT_EQ(AttributionTokens(), (std::vector<std::string>{"zuvoevent_level5", "android6"}));
}

class DayIndexTest : public MilestoneTest {
protected:
    DayIndexTest() {
        // The list is out of day order, has two entries for day 0 and one for day -1, and leaves
        // out day 2. This covers several tokens on one day, a clock set back, and a day without a
        // milestone.
        settings.AttributionKeys.ReachDayEvents = {
            {0, ZuvoPlatformSpecificString("", "day0_a")}, {1, ZuvoPlatformSpecificString("", "day1")},
            {0, ZuvoPlatformSpecificString("", "day0_b")}, {-1, ZuvoPlatformSpecificString("", "before")},
            {3, ZuvoPlatformSpecificString("", "day3")},
        };
    }
    // Builds a new tracker on each call, like a new launch. What was sent earlier is known from
    // the markers in the preferences.
    void StartApplication() { DayIndexTracker(settings).Initialize(); }
    static void SetFirstOpen(const std::string& text) {
        engine::Preferences::SetString(ZuvoRemoteConfig::FirstOpenTimeKey, text);
    }

    // Late in the evening on purpose: midnight is only 90 minutes away, so counting calendar dates
    // would give a different day than counting full 24-hour spans.
    const engine::DateTime firstOpen{2026, 12, 1, 22, 30, 0};
};

TEST_F(DayIndexTest, DayIndexCountsWholeDaysOnTheClock) {
    struct Case {
        const char* name;
        engine::TimeSpan sinceFirstOpen;
        int day;
        std::vector<std::string> sent;
    };
    const engine::TimeSpan second = engine::TimeSpan::FromSeconds(1);
    const engine::TimeSpan day = engine::TimeSpan::FromDays(1);
    // The day is the elapsed time divided by 24 hours and rounded down, also below zero. One
    // second before the first open is therefore day -1, where cutting off the fraction would give
    // 0, and 86401 seconds before it is day -2.
    const std::vector<Case> cases = {
        {"the first open", {}, 0, {"day0_a", "day0_b"}},
        {"a second before the day ends", day - second, 0, {"day0_a", "day0_b"}},
        {"the next day, past midnight", day, 1, {"day1"}},
        {"a day later still day 1", day + day - second, 1, {"day1"}},
        {"two days: nothing configured", day + day, 2, {}},
        {"clock set back a second", -second, -1, {"before"}},
        {"clock set back a day", -day, -1, {"before"}},
        {"clock set back a day and a second", -day - second, -2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the markers of the previous case. Without this the second case, again day 0,
        // would find its tokens already sent. It also removes the first-open time, so that has to
        // be written afterwards.
        engine::Preferences::DeleteAll();
        SetFirstOpen(std::to_string(firstOpen.ToUnixSeconds()));
        engine::DateTime::SetClockForTests(firstOpen + c.sinceFirstOpen);
        EXPECT_EQ(DayIndexTracker::DayIndex(firstOpen.ToUnixSeconds()), c.day);
        // Attribution calls pile up over the cases, so only those after this mark belong to the
        // current one.
        const size_t mark = AttributionMark();
        StartApplication();
        EXPECT_EQ(AttributionTokens(mark), c.sent);
        for (const std::string& token : c.sent)
            EXPECT_EQ(engine::Preferences::GetInt(Day(c.day, token)), 1) << token;
    }
}

TEST_F(DayIndexTest, EachDayMilestoneIsSentOncePerInstallAndSavedAtOnce) {
    SetFirstOpen(std::to_string(firstOpen.ToUnixSeconds()));
    engine::DateTime::SetClockForTests(firstOpen + engine::TimeSpan::FromHours(2));
    StartApplication();
    // On disk already: a crash now must not send them again.
    json stored = StoredPreferences();
    EXPECT_EQ(stored["0-day0_a"]["value"], 1);
    EXPECT_EQ(stored["0-day0_b"]["value"], 1);

    // 20 hours after the first open is the next calendar date but still day 0, so the markers are
    // what keeps the two tokens from going out again.
    engine::DateTime::SetClockForTests(firstOpen + engine::TimeSpan::FromHours(20));
    StartApplication();
    EXPECT_EQ(AttributionTokens(), (std::vector<std::string>{"day0_a", "day0_b"}));

    // Day 2 is skipped (the application was not opened), so day 3 is the next to send.
    engine::DateTime::SetClockForTests(firstOpen + engine::TimeSpan::FromDays(3.5));
    StartApplication();
    // The token for day 1 is absent: a milestone whose day passed without a launch is not sent
    // late.
    EXPECT_EQ(AttributionTokens(), (std::vector<std::string>{"day0_a", "day0_b", "day3"}));
}

TEST_F(DayIndexTest, FirstRunSendsNothingUntilRemoteConfigurationStoresTheFirstOpen) {
    engine::DateTime::SetClockForTests(firstOpen);
    analytics.InitMMP(); // runs before the remote configuration writes the time
    EXPECT_TRUE(AttributionTokens().empty());
    ZuvoRemoteConfig::SetFirstOpenTime(std::to_string(firstOpen.ToUnixSeconds()));
    engine::DateTime::SetClockForTests(firstOpen + engine::TimeSpan::FromMinutes(5));
    // A second router stands for the next launch. Storing the time does not send anything by
    // itself; the check runs again only with this InitMMP.
    ZuvoAnalytics nextRun;
    nextRun.Construct(settings, &conversion, &reachLevel);
    nextRun.InitMMP();
    EXPECT_EQ(AttributionTokens(), (std::vector<std::string>{"day0_a", "day0_b"}));
}

TEST_F(DayIndexTest, UnusableFirstOpenTimeSendsNothing) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
    };
    const std::vector<Case> cases = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"blank", "   "},
        {"words", "yesterday"},
        {"trailing text", "1796164200s"},
        {"fraction", "1796164200.5"},
        {"exponent", "1.8e9"},
        {"beyond 64 bits", "99999999999999999999"},
        {"largest 64-bit value", "9223372036854775807"},
        {"smallest 64-bit value", "-9223372036854775808"},
        {"after year 9999", "253402300800"},
        {"before year 1", "-62135596801"},
    };
    // Also a milestone for every day a pinned calendar end would give.
    engine::DateTime::SetClockForTests(firstOpen);
    for (engine::DateTime end : {engine::DateTime::MinValue(), engine::DateTime::MaxValue()}) {
        // DayIndex measures against the clock, which therefore has to be pinned first. The
        // earliest calendar second gives day 739950 and the latest day -2912109. If an
        // out-of-range time were clamped to either end, the matching token would go out and fail
        // the test.
        int pinned = DayIndexTracker::DayIndex(end.ToUnixSeconds());
        settings.AttributionKeys.ReachDayEvents.emplace_back(pinned,
                                                             ZuvoPlatformSpecificString("", "pinned"));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Preferences::DeleteAll();
        // The missing case stores nothing and has no text to parse, so it goes straight to the
        // start-up.
        if (c.text) {
            SetFirstOpen(*c.text);
            EXPECT_FALSE(DayIndexTracker::ParseFirstOpenTime(*c.text).has_value());
        }
        StartApplication();
        EXPECT_TRUE(AttributionTokens().empty());
    }
}

TEST_F(DayIndexTest, FirstOpenTimeReadsAsWholeSecondsWithinTheCalendar) {
    struct Case {
        std::string text;
        std::int64_t seconds;
    };
    // Blanks around the number and a leading plus are accepted, and negative times are valid. The
    // last two values are the final second of year 9999 and the first second of year 1, both still
    // inside the range.
    const std::vector<Case> cases = {
        {"1796164200", 1796164200},
        {" 1796164200\t", 1796164200},
        {"+42", 42},
        {"0", 0},
        {"-86400", -86400},
        {"253402300799", 253402300799},
        {"-62135596800", -62135596800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DayIndexTracker::ParseFirstOpenTime(c.text), c.seconds);
    }
}

TEST_F(DayIndexTest, NoDayListSendsNothing) {
    settings.AttributionKeys.ReachDayEvents.clear();
    // The time is valid and the clock stands on day 0, so the empty list is the only reason that
    // nothing is sent.
    SetFirstOpen(std::to_string(firstOpen.ToUnixSeconds()));
    engine::DateTime::SetClockForTests(firstOpen);
    StartApplication();
    EXPECT_TRUE(AttributionTokens().empty());
}

TEST_F(MilestoneTest, ConversionValueRoundsHalfToEvenInSinglePrecisionAndClamps) {
    struct Case {
        int interstitials, banners, rewarded;
        int value;
    };
    // An interstitial counts 1, a banner 0.05 and a rewarded ad 1.5, so the first case is 10 + 1.5
    // + 6 = 17.5. A half goes to the even neighbour: 17.5 becomes 18, but 2.5 becomes 2 and 4.5
    // becomes 4. The result is then held between 0 and 63.
    const std::vector<Case> cases = {
        {10, 30, 4, 18},                // 17.5
        {0, 0, 50, 63},                 // 75
        {0, 0, 0, 0},    {0, 10, 0, 0}, // 0.5
        {0, 30, 0, 2},                  // 1.5
        {0, 50, 0, 2},                  // 2.5
        {0, 0, 3, 4},                   // 4.5
        {1, 10, 0, 2},   {63, 0, 0, 63},
        {64, 0, 0, 63},  {INT_MAX, INT_MAX, INT_MAX, 63}, // no overflow on the way
        {-5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.interstitials) + "/" + std::to_string(c.banners) + "/" +
                     std::to_string(c.rewarded));
        conversion.SetInterstitialCount(c.interstitials);
        conversion.SetBannerCount(c.banners);
        conversion.SetRewardedCount(c.rewarded);
        EXPECT_EQ(conversion.CalculateConversionValue(), c.value);
        // The analytics user property has to carry the rounded and clamped value as text, not the
        // raw sum.
        EXPECT_EQ(Events().UserProperties().at("conversion_value"), std::to_string(c.value));
    }
}

TEST_F(MilestoneTest, CountersStartAtZeroAndEveryWriteIsOnDisk) {
    EXPECT_EQ(conversion.BannerCount(), 0);
    EXPECT_EQ(conversion.InterstitialCount(), 0);
    EXPECT_EQ(conversion.RewardedCount(), 0);
    // The ads are reported through the router, which shows that it passes them on to the same
    // handler the test reads.
    for (int refresh = 0; refresh < 3; ++refresh)
        analytics.OnBannerRefresh(true);
    analytics.OnInterstitialShown("levelcomplete_interstitial", true);
    json stored = StoredPreferences();
    EXPECT_EQ(stored[ConversionValueHandler::BannerCountKey]["value"], 3);
    EXPECT_EQ(stored[ConversionValueHandler::InterstitialCountKey]["value"], 1);
    EXPECT_EQ(conversion.BannerCount(), 3);
}

TEST_F(MilestoneTest, CountersAtTheTopOfTheirRangeStayThere) {
    // A stored counter can hold any number: one more ad must not wrap it to a negative count.
    conversion.SetBannerCount(INT_MAX);
    conversion.SetInterstitialCount(INT_MAX);
    conversion.SetRewardedCount(INT_MAX);
    analytics.OnBannerRefresh(true);
    analytics.OnInterstitialShown("levelcomplete_interstitial", true);
    analytics.OnRewardedComplete("shop_rewarded", true);
    EXPECT_EQ(conversion.BannerCount(), INT_MAX);
    EXPECT_EQ(conversion.InterstitialCount(), INT_MAX);
    EXPECT_EQ(conversion.RewardedCount(), INT_MAX);
    // Counters at their maximum still give a usable value, since the clamp brings the huge sum
    // down to 63.
    EXPECT_EQ(conversion.CalculateConversionValue(), 63);
}

} // namespace
