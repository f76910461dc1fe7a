/*
 * Drives the attribution service through its game-facing interface and compares the result with
 * what the simulation recorded and what counts as having left the device. `attribution` and `sim`
 * reach the same state, so a start or token given through the first can be checked through the
 * second. Start order matters: events given before it are lost, while a push token given before it
 * is held and sent with the start. Secrets are checked by matching, because the records hold them
 * only in masked form.
 */
#include <thread>

#include "AnalyticsSdkTest.h"
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/AnalyticsSdkSettings.h"
#include "engine/platform/SimulatedAttribution.h"

using namespace engine;

namespace {

// A distinctive text, so that searching a whole log for it can prove that it appears nowhere.
constexpr const char* kDevKey = "dev-key-9f8e7d";

class AttributionTest : public AnalyticsSdkTest {
protected:
    // The final `true` is the field that the start record reports as `preinstallTracking`. The
    // default level is the quiet one, so tests that expect warnings must trigger them before this
    // call.
    void StartSdk(AttributionLogLevel level = AttributionLogLevel::Suppress) {
        attribution.Start({kDevKey, AttributionEnvironment::Production, level, true});
    }

    IAttribution& attribution = AnalyticsSdk::Attribution();
    SimulatedAttribution& sim = AnalyticsSdk::SimulatedAttributionService();
};

TEST_F(AttributionTest, StartRecordsItsConfigurationWithTheDevKeyMasked) {
    engine.RunFor(0.5);
    StartSdk();
    ASSERT_TRUE(attribution.IsStarted());
    EXPECT_TRUE(sim.AppTokenMatches(kDevKey));
    EXPECT_TRUE(sim.PreinstallTracking());

    auto lines = EventLines("attribution");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0]["t"].get<double>(), Time::Elapsed());
    EXPECT_EQ(lines[0]["args"], (nlohmann::json{{"appToken", "***"},
                                                {"environment", "production"},
                                                {"logLevel", "suppress"},
                                                {"preinstallTracking", true}}));
    // The whole text is searched, not just `args`, so the key would also be found in any other
    // field.
    EXPECT_EQ(EventsText().find(kDevKey), std::string::npos);
    // The in-memory call list is kept apart from the events text, so its masking needs its own
    // check.
    EXPECT_EQ(sim.Calls().All()[0].args.dump().find(kDevKey), std::string::npos);
}

TEST_F(AttributionTest, EmptyDevKeyRefusesToStart) {
    LogCapture log;
    // An empty configuration has an empty token: one warning, no start, and no record of an
    // outside call.
    attribution.Start({});
    EXPECT_FALSE(attribution.IsStarted());
    EXPECT_EQ(log.Count("missing app token"), 1);
    EXPECT_TRUE(OutsideCalls::Of("attribution").empty());
}

TEST_F(AttributionTest, EventsBeforeStartAreDroppedAfterStartSent) {
    {
        LogCapture log;
        attribution.TrackEvent({"abc123"});
        EXPECT_EQ(log.Count("TrackEvent before Start; dropped"), 1);
    }
    StartSdk();
    attribution.TrackEvent({"abc123"});
    attribution.TrackEvent({"rev777", 0.99, "USD", {{"placement", "levelcomplete"}}});

    auto sent = OutsideCalls::Of("attribution", "TrackEvent");
    ASSERT_EQ(sent.size(), 2u);
    // Exact equality also proves that unset fields are left out: a plain event has no `revenue`,
    // `currency` or `parameters` key.
    EXPECT_EQ(sent[0].args, (nlohmann::json{{"event", "abc123"}}));
    EXPECT_EQ(sent[1].args, (nlohmann::json{{"event", "rev777"},
                                            {"revenue", 0.99},
                                            {"currency", "USD"},
                                            {"parameters", {{"placement", "levelcomplete"}}}}));
    // The simulation counts the dropped call too: one before the start and two after make 3, while
    // only 2 went out.
    EXPECT_EQ(sim.Calls().Count("TrackEvent"), 3);
}

TEST_F(AttributionTest, AdRevenueFromBackgroundThreadIsSentUnchanged) {
    StartSdk();
    const std::string payload = R"({"adUnit":"unit","revenue":0.0123,"network":"sim"})";
    std::thread impression(
        [&] { attribution.TrackAdRevenue(IAttribution::AdRevenueSourceMediation, payload); });
    // Joining first means that the record is complete before it is read.
    impression.join();
    auto sent = OutsideCalls::Of("attribution", "TrackAdRevenue");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args["source"], "mediation");
    // The payload is compared as text, so parsing and rewriting it, which could change key order
    // or number format, would fail here.
    EXPECT_EQ(sent[0].args["payload"], payload);
}

TEST_F(AttributionTest, PushTokenGivenBeforeStartIsSentAtStartMasked) {
    attribution.SetPushToken("push-token-xyz");
    EXPECT_TRUE(OutsideCalls::Of("attribution").empty());
    StartSdk();
    auto sent = OutsideCalls::Of("attribution", "SetPushToken");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args["pushToken"], "***");
    EXPECT_TRUE(sim.PushTokenMatches("push-token-xyz"));
    EXPECT_EQ(EventsText().find("push-token-xyz"), std::string::npos);

    // After the start a token goes out at once, from any thread.
    std::thread messaging([&] { attribution.SetPushToken("push-token-2"); });
    messaging.join();
    EXPECT_EQ(OutsideCalls::Of("attribution", "SetPushToken").size(), 2u);
    EXPECT_TRUE(sim.PushTokenMatches("push-token-2"));
}

TEST_F(AttributionTest, DeviceIdComesWithTheStart) {
    EXPECT_EQ(attribution.GetDeviceId(), "");
    StartSdk();
    EXPECT_EQ(attribution.GetDeviceId(), AnalyticsSdk::Settings().attributionDeviceId);
    sim.SetDeviceId("custom-device");
    std::string fromThread;
    std::thread reader([&] { fromThread = attribution.GetDeviceId(); });
    reader.join();
    EXPECT_EQ(fromThread, "custom-device");
}

TEST_F(AttributionTest, SuppressedLogLevelSilencesWarnings) {
    StartSdk(AttributionLogLevel::Suppress);
    LogCapture log;
    // The capture begins after the first start, so it sees only this repeated one, which must
    // neither warn nor be recorded as a second outside start.
    attribution.Start({kDevKey});
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_EQ(OutsideCalls::Of("attribution", "Start").size(), 1u);
}

} // namespace
