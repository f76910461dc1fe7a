/*
 * Checks the simulated remote config service from fetch to typed value. Fetch obtains values from
 * the configured file or from SetRemoteValues, Activate makes them current, and GetValue falls
 * back to the defaults and then to an empty static value. Fetch, Activate and the dependency check
 * report through callbacks on later frames, so tests step the engine to receive them. Further
 * tests cover failed reads, scripted answers, the fetch cache and the conversion of text to other
 * types.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <unistd.h>

#include "SdkFixture.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/platform/SimulatedRemoteConfig.h"
#include "support/TempFolder.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

class RemoteConfigTest : public SdkFixture {
protected:
    SimulatedRemoteConfig& remote = Sdk::SimulatedRemoteConfigService();

    // Each call overwrites the same file. The temporary stream closes at the end of its statement,
    // so the text is fully on disk before the path is returned.
    std::filesystem::path WriteFile(const std::string& text) {
        auto path = dir / "remote.json";
        std::ofstream(path) << text;
        return path;
    }
    // Fetches and steps frames until the answer; none when it never came.
    std::optional<RemoteFetchResult> FetchAndWait(double seconds = 5.0) {
        std::optional<RemoteFetchResult> result;
        // The lifetime of 10800 s is three hours, so a second call after a successful fetch in the
        // same test is answered from the cache. Tests that need another network fetch call Fetch
        // with 0 instead.
        remote.Fetch(10800, [&](const RemoteFetchResult& r) { result = r; });
        RunUntil([&] { return result.has_value(); }, seconds);
        return result;
    }

    engine::testing::TempFolder folder;
    // Refers into folder, which must therefore be declared first: members are initialised in
    // declaration order.
    const std::filesystem::path& dir = folder.path;
};

TEST_F(RemoteConfigTest, DependencyCheckAnswersOnALaterFrame) {
    struct Case {
        SimulatedAnswer answer;
        std::optional<DependencyStatus> expected;
    };
    for (const Case& c : {Case{SimulatedAnswer::Succeed(), DependencyStatus::Available},
                          Case{SimulatedAnswer::Fail("missing"), DependencyStatus::Unavailable},
                          Case{SimulatedAnswer::Never(), std::nullopt}}) {
        remote.DependencyAnswers().Push(c.answer);
        std::vector<DependencyStatus> answers;
        remote.CheckDependencies([&](DependencyStatus s) { answers.push_back(s); });
        EXPECT_TRUE(answers.empty());
        // Stops just short of the configured latency; the long run after it also shows that no
        // second answer follows.
        engine.RunFor(settings.remoteConfigSeconds - 0.05);
        EXPECT_TRUE(answers.empty());
        engine.RunFor(10.0);
        if (c.expected) {
            EXPECT_EQ(answers, std::vector<DependencyStatus>{*c.expected});
        } else {
            EXPECT_TRUE(answers.empty());
        }
    }
}

TEST_F(RemoteConfigTest, FetchedValuesOfTheFileAreReadOnlyAfterActivate) {
    // The values cover the awkward kinds: a boolean written as text, a whole number too large for
    // 32 bits, a fraction and a nested object.
    settings.remoteConfigFile =
        WriteFile(R"({"isAdsEnabled": "false", "maxGameCountForInterstitial": 4294967299,
        "interstitialFrequency": 45.5, "latestAppVersion": "1.2.0", "flag": true,
        "ReachLevelEvents": {"reachLevelEventData": [{"levelIndex": 5, "ios": "A", "android": "B"}]}})");
    remote.SetDefaults({{"isAdsEnabled", true}, {"interstitialFrequency", 30.0}, {"onlyDefault", "d"}});

    auto result = FetchAndWait();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->success);
    EXPECT_FALSE(result->fromCache);
    // Fetched, not activated: the defaults still answer.
    EXPECT_TRUE(remote.GetValue("isAdsEnabled").BooleanValue());
    EXPECT_EQ(remote.GetValue("isAdsEnabled").Source(), RemoteValueSource::Default);
    EXPECT_FALSE(remote.HasKey("latestAppVersion"));

    bool activated = false;
    // The new values are in force when this call returns, but the callback is not, so activated is
    // checked again after a frame.
    remote.Activate([&](bool a) { activated = a; });
    // Visible at once; the callback follows on the next frame.
    EXPECT_FALSE(remote.GetValue("isAdsEnabled").BooleanValue());
    EXPECT_EQ(remote.GetValue("isAdsEnabled").Source(), RemoteValueSource::Remote);
    EXPECT_EQ(remote.GetValue("maxGameCountForInterstitial").LongValue(), 4294967299LL);
    // 4294967299 is 2^32 + 3, so narrowing to 32 bits keeps just the 3. Callers that need the
    // whole number must stay with 64 bits.
    EXPECT_EQ(static_cast<int32_t>(remote.GetValue("maxGameCountForInterstitial").LongValue()), 3);
    EXPECT_DOUBLE_EQ(remote.GetValue("interstitialFrequency").DoubleValue(), 45.5);
    EXPECT_EQ(remote.GetValue("latestAppVersion").StringValue(), "1.2.0");
    EXPECT_TRUE(remote.GetValue("flag").BooleanValue());
    // A nested object is handed out as its JSON text, so the reader parses it again.
    auto reach = nlohmann::json::parse(remote.GetValue("ReachLevelEvents").StringValue());
    EXPECT_EQ(reach["reachLevelEventData"][0]["levelIndex"], 5);
    EXPECT_EQ(remote.GetValue("onlyDefault").StringValue(), "d");
    // A key with neither a remote value nor a default still gives a usable value: empty text
    // marked Static.
    EXPECT_EQ(remote.GetValue("missing").Source(), RemoteValueSource::Static);
    EXPECT_EQ(remote.GetValue("missing").StringValue(), "");
    // Keys merges remote and default names, lists a shared name such as isAdsEnabled once and
    // sorts by character code, which puts the capital R first.
    EXPECT_THAT(remote.Keys(),
                ElementsAre("ReachLevelEvents", "flag", "interstitialFrequency", "isAdsEnabled",
                            "latestAppVersion", "maxGameCountForInterstitial", "onlyDefault"));
    EXPECT_EQ(remote.AllValues().at("latestAppVersion").StringValue(), "1.2.0");
    EXPECT_FALSE(activated);
    engine.RunFrame();
    EXPECT_TRUE(activated);
}

TEST_F(RemoteConfigTest, FileIsReadWhenTheFetchAnswers) {
    auto path = WriteFile(R"({"k": "old"})");
    settings.remoteConfigFile = path;
    std::optional<RemoteFetchResult> result;
    remote.Fetch(0, [&](const RemoteFetchResult& r) { result = r; });
    // Rewrites the file between the request and its answer. Reading it at request time would give
    // "old" below.
    WriteFile(R"({"k": "new"})");
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    remote.Activate();
    EXPECT_EQ(remote.GetValue("k").StringValue(), "new");
}

TEST_F(RemoteConfigTest, NoFileMeansNoValuesAndStillASuccess) {
    remote.SetDefaults({{"a", 1}});
    auto result = FetchAndWait();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->success);
    remote.Activate();
    // The fetch brought no values, so the default still answers after Activate.
    EXPECT_EQ(remote.GetValue("a").Source(), RemoteValueSource::Default);
    EXPECT_EQ(remote.GetValue("a").LongValue(), 1);
    EXPECT_EQ(OutsideCalls::Of("remoteConfig", "Fetch").size(), 1u);
}

TEST_F(RemoteConfigTest, UnreadableFileFailsTheFetchWithAWarning) {
    struct Case {
        std::string content; // empty: no file at the path
    };
    // The deep one once crashed while each value was turned back into text.
    const std::string deep = "{\"a\": " + std::string(65000, '[') + std::string(65000, ']') + "}";
    // In order: a missing file, broken syntax, valid JSON whose top level is not an object, and
    // the deep one.
    for (const Case& c : {Case{""}, Case{"{not json"}, Case{"[1, 2]"}, Case{deep}}) {
        SCOPED_TRACE(c.content);
        settings.remoteConfigFile = c.content.empty() ? dir / "absent.json" : WriteFile(c.content);
        // A fresh capture for each pass keeps the count below to the warning of this case.
        LogCapture log;
        auto result = FetchAndWait();
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->success);
        EXPECT_FALSE(result->error.empty());
        EXPECT_EQ(log.Count("Remote config values could not be read: "), 1);
    }
}

TEST_F(RemoteConfigTest, ScriptedValuesNestedTooDeepFailTheFetch) {
    nlohmann::json deep = nlohmann::json::array();
    // Starts from one empty array and wraps it MaxDepth times, which gives MaxDepth + 1 nested
    // arrays and so passes the limit.
    for (int i = 0; i < JsonLimits::MaxDepth; ++i)
        deep = nlohmann::json::array({std::move(deep)});
    remote.SetRemoteValues(nlohmann::json{{"a", std::move(deep)}});
    LogCapture log;
    auto result = FetchAndWait();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->success);
    EXPECT_EQ(log.Count("nested deeper than"), 1);
}

TEST_F(RemoteConfigTest, ScriptedFetchFailsNeverAnswersOrAnswersLate) {
    remote.FetchAnswers().Push(SimulatedAnswer::Fail("network error", 0.5));
    auto failed = FetchAndWait();
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->success);
    EXPECT_EQ(failed->error, "network error");

    remote.FetchAnswers().Push(SimulatedAnswer::Never());
    // Waits a full minute of engine time, far beyond the usual latency, before accepting that no
    // answer comes.
    EXPECT_FALSE(FetchAndWait(60.0));

    remote.SetRemoteValues(nlohmann::json{{"late", "yes"}});
    remote.FetchAnswers().Push(SimulatedAnswer::Succeed(6.0));
    double asked = Now();
    // The scripted answer takes 6 s, longer than the helper's default wait of 5 s, so the limit is
    // raised.
    auto late = FetchAndWait(10.0);
    ASSERT_TRUE(late);
    // Answers land on frame boundaries, hence the small tolerance.
    EXPECT_NEAR(Now() - asked, 6.0, 0.05);
    remote.Activate();
    EXPECT_TRUE(remote.GetValue("late").BooleanValue());
}

TEST_F(RemoteConfigTest, FetchWithinTheCacheLifetimeAnswersFromTheCache) {
    remote.SetRemoteValues(nlohmann::json{{"k", "v"}});
    ASSERT_TRUE(FetchAndWait());
    // The cached answer does not use up this scripted failure. It stays queued for the fetch with
    // lifetime 0 further down.
    remote.FetchAnswers().Push(SimulatedAnswer::Fail("would fail on the network"));
    auto cached = FetchAndWait();
    ASSERT_TRUE(cached);
    EXPECT_TRUE(cached->success);
    EXPECT_TRUE(cached->fromCache);
    // Outside calls count what went to the network, while Calls counts every request: one against
    // two here.
    EXPECT_EQ(OutsideCalls::Of("remoteConfig", "Fetch").size(), 1u);
    EXPECT_EQ(remote.Calls().Count("Fetch"), 2);

    // A cache lifetime of 0 always goes to the network (and meets the scripted failure).
    std::optional<RemoteFetchResult> fresh;
    remote.Fetch(0, [&](const RemoteFetchResult& r) { fresh = r; });
    ASSERT_TRUE(RunUntil([&] { return fresh.has_value(); }));
    EXPECT_FALSE(fresh->success);
}

TEST_F(RemoteConfigTest, ActivateWithoutNewValuesKeepsTheActiveOnes) {
    remote.SetRemoteValues(nlohmann::json{{"k", "first"}});
    ASSERT_TRUE(FetchAndWait());
    remote.Activate();
    std::optional<bool> activated;
    remote.Activate([&](bool a) { activated = a; });
    engine.RunFrame();
    // An empty optional does not equal false, so this also proves that the callback ran.
    EXPECT_EQ(activated, false);
    EXPECT_EQ(remote.GetValue("k").StringValue(), "first");
}

// Uses plain TEST because a value is built from its text alone and needs no engine.
TEST(RemoteConfigValueTest, TypedViewsOfTheText) {
    struct Case {
        std::string text;
        bool boolean;
        int64_t whole;
        double real;
    };
    // Truth depends on a few words, matched without regard to case, and on "1"; other numbers such
    // as "45.5" or "-7" are false. Number views ignore surrounding spaces, the whole view drops
    // the fraction (45.5 gives 45), and text that is no number gives 0.
    for (const Case& c : {Case{"1", true, 1, 1.0}, Case{"TRUE", true, 0, 0.0}, Case{"t", true, 0, 0.0},
                          Case{"Yes", true, 0, 0.0}, Case{"y", true, 0, 0.0}, Case{"on", true, 0, 0.0},
                          Case{"0", false, 0, 0.0}, Case{"false", false, 0, 0.0}, Case{"", false, 0, 0.0},
                          Case{"45.5", false, 45, 45.5}, Case{"-7", false, -7, -7.0},
                          Case{"4294967299", false, 4294967299LL, 4294967299.0}, Case{"abc", false, 0, 0.0},
                          Case{" 12 ", false, 12, 12.0}}) {
        SCOPED_TRACE(c.text);
        RemoteConfigValue value(c.text, RemoteValueSource::Remote);
        EXPECT_EQ(value.StringValue(), c.text);
        EXPECT_EQ(value.BooleanValue(), c.boolean);
        EXPECT_EQ(value.LongValue(), c.whole);
        EXPECT_DOUBLE_EQ(value.DoubleValue(), c.real);
    }
}

} // namespace
