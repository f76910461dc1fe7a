/*
 * Follows progression analytics from key set-up to sent events. Keys belong to platform entries
 * addressed by index, and initialising succeeds once the running platform has both its keys.
 * Events that pass validation then go out as outside calls, while rejected ones stay in the local
 * call record with a reason. Comparing these two records is how the tests tell sent from dropped.
 * Logs and event text are searched as well, since the keys must not show up there.
 */
#include "AnalyticsSdkTest.h"
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/SimulatedProgressionAnalytics.h"

using namespace engine;

namespace {

// The two values differ, so the leak checks can search for each one separately.
constexpr const char* kGameKey = "gk-1234-abcd";
constexpr const char* kSecretKey = "sk-5678-efgh";

class ProgressionAnalyticsTest : public AnalyticsSdkTest {
protected:
    // The start-up's set-up: both platforms with the same keys.
    void SetUpKeys() {
        for (RuntimePlatform platform : {RuntimePlatform::IPhonePlayer, RuntimePlatform::Android}) {
            // The entry has to exist before its index can be looked up. Asking for the index keeps
            // this independent of the order in which platforms were added.
            progression.AddPlatform(platform);
            int index = progression.PlatformIndex(platform);
            progression.UpdateGameKey(index, kGameKey);
            progression.UpdateSecretKey(index, kSecretKey);
        }
    }

    IProgressionAnalytics& progression = AnalyticsSdk::Progression();
    SimulatedProgressionAnalytics& sim = AnalyticsSdk::SimulatedProgression();
};

TEST_F(ProgressionAnalyticsTest, PlatformListAddsOnceAndRemovesByIndex) {
    progression.AddPlatform(RuntimePlatform::IPhonePlayer);
    progression.AddPlatform(RuntimePlatform::Android);
    // Adding a platform twice has no effect: the count stays at 2, and Android keeps index 1
    // behind the iPhone entry at index 0.
    progression.AddPlatform(RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(progression.PlatformCount(), 2);
    EXPECT_EQ(progression.PlatformIndex(RuntimePlatform::Android), 1);

    progression.UpdateGameKey(1, kGameKey);
    EXPECT_TRUE(sim.GameKeyMatches(RuntimePlatform::Android, kGameKey));
    EXPECT_FALSE(sim.GameKeyMatches(RuntimePlatform::Android, "other"));
    EXPECT_FALSE(sim.GameKeyMatches(RuntimePlatform::IPhonePlayer, kGameKey));

    // Removing index 0 shifts Android from 1 to 0, so an index obtained before a removal may be
    // stale afterwards. Look it up again before updating keys.
    progression.RemovePlatform(progression.PlatformIndex(RuntimePlatform::IPhonePlayer));
    EXPECT_EQ(sim.Platforms(), (std::vector<RuntimePlatform>{RuntimePlatform::Android}));
    // The remaining entry keeps its keys.
    EXPECT_TRUE(sim.GameKeyMatches(RuntimePlatform::Android, kGameKey));

    LogCapture log;
    // Indices beyond the end and below zero are both logged and ignored, which accounts for the
    // two warnings and the unchanged count.
    progression.RemovePlatform(5);
    progression.UpdateSecretKey(-1, kSecretKey);
    EXPECT_EQ(log.Count("no platform at index"), 2);
    EXPECT_EQ(progression.PlatformCount(), 1);
}

TEST_F(ProgressionAnalyticsTest, KeysNeverAppearInTheClear) {
    // Capturing starts before the keys are set, so lines logged by the key updates are searched
    // along with those from Initialize.
    LogCapture log;
    SetUpKeys();
    progression.Initialize();
    ASSERT_TRUE(progression.IsInitialized());

    auto text = EventsText();
    EXPECT_EQ(text.find(kGameKey), std::string::npos);
    EXPECT_EQ(text.find(kSecretKey), std::string::npos);
    auto lines = EventLines("progression");
    // Setting keys writes no progression line to the events; the single line comes from Initialize
    // and carries masked values.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["call"], "Initialize");
    EXPECT_EQ(lines[0]["args"]["gameKey"], "***");
    EXPECT_EQ(lines[0]["args"]["secretKey"], "***");
    EXPECT_EQ(lines[0]["args"]["platform"], "Android");
    // The local call record is searched for just the start of the game key, so a shortened key
    // would be caught too.
    for (auto& call : sim.Calls().All())
        EXPECT_EQ(call.args.dump().find("gk-1234"), std::string::npos);
    for (auto& line : log.Texts()) {
        EXPECT_EQ(line.find(kGameKey), std::string::npos);
        EXPECT_EQ(line.find(kSecretKey), std::string::npos);
    }
}

TEST_F(ProgressionAnalyticsTest, InitializeUsesTheRunningPlatformsKeys) {
    Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    progression.AddPlatform(RuntimePlatform::Android);
    progression.UpdateGameKey(0, kGameKey);
    progression.UpdateSecretKey(0, kSecretKey);
    LogCapture log;
    // Having keys for Android is not enough while the iPhone platform is running. The failed
    // attempt logs the platform it lacks and leaves the service free to try again.
    progression.Initialize();
    EXPECT_FALSE(progression.IsInitialized());
    EXPECT_EQ(log.Count("no game key and secret key for IPhonePlayer"), 1);

    progression.AddPlatform(RuntimePlatform::IPhonePlayer);
    progression.UpdateGameKey(1, kGameKey);
    progression.Initialize();
    EXPECT_FALSE(progression.IsInitialized()) << "the secret key is still missing";
    progression.UpdateSecretKey(1, kSecretKey);
    progression.Initialize();
    EXPECT_TRUE(progression.IsInitialized());
    // Initialize was called three times, but the two attempts with missing keys did not go out.
    EXPECT_EQ(OutsideCalls::Of("progression", "Initialize").size(), 1u);
}

TEST_F(ProgressionAnalyticsTest, EventsAreSentOrDroppedAsTheSdkWould) {
    struct Case {
        const char* name;
        ProgressionAnalyticsStatus status;
        std::string p1, p2, p3;
        const char* dropped; // nullptr: sent
    };
    // Kept apart from the other cases because it has to run before Initialize; afterwards the same
    // event would be accepted.
    const std::vector<Case> beforeInit = {
        {"before initialisation", ProgressionAnalyticsStatus::Complete, "remotefetch_0", "", "",
         "not initialised"},
    };
    // The parts must be filled from the left: the first is required, and a third without a second
    // is invalid, as with "level_1", "", "x".
    const std::vector<Case> afterInit = {
        {"start", ProgressionAnalyticsStatus::Start, "level_4_Lvl12", "", "", nullptr},
        {"three parts", ProgressionAnalyticsStatus::Fail, "world", "level", "step", nullptr},
        {"undefined status", ProgressionAnalyticsStatus::Undefined, "level_1", "", "", "invalid"},
        {"empty first part", ProgressionAnalyticsStatus::Start, "", "", "", "invalid"},
        {"third part without second", ProgressionAnalyticsStatus::Start, "level_1", "", "x", "invalid"},
    };
    // Counts the outside calls before and after one event. A dropped event leaves the count alone
    // and names its reason in the local record; a sent one adds exactly one call with the parts
    // unchanged.
    auto run = [&](const Case& c) {
        SCOPED_TRACE(c.name);
        size_t before = OutsideCalls::Of("progression", "AddProgressionEvent").size();
        progression.AddProgressionEvent(c.status, c.p1, c.p2, c.p3);
        auto last = sim.Calls().Of("AddProgressionEvent").back();
        size_t after = OutsideCalls::Of("progression", "AddProgressionEvent").size();
        if (c.dropped) {
            EXPECT_EQ(after, before);
            EXPECT_EQ(last.args["dropped"], c.dropped);
        } else {
            EXPECT_EQ(after, before + 1);
            EXPECT_FALSE(last.args.contains("dropped"));
            auto sent = OutsideCalls::Of("progression", "AddProgressionEvent").back().args;
            EXPECT_EQ(sent["progression01"], c.p1);
            EXPECT_EQ(sent["progression02"], c.p2);
            EXPECT_EQ(sent["progression03"], c.p3);
        }
    };
    for (auto& c : beforeInit)
        run(c);
    SetUpKeys();
    progression.Initialize();
    for (auto& c : afterInit)
        run(c);

    // The first event to go out has status Start. The Complete event tried before initialisation
    // was dropped for good, not queued and sent later.
    EXPECT_EQ(OutsideCalls::Of("progression", "AddProgressionEvent")[0].args["status"], "Start");
    // Switching submission off drops events without undoing the initialisation, so switching it
    // back on is enough to send again.
    progression.SetEnabledEventSubmission(false);
    run({"submission off", ProgressionAnalyticsStatus::Complete, "level_4_Lvl12", "", "",
         "submission disabled"});
    progression.SetEnabledEventSubmission(true);
    run({"submission on again", ProgressionAnalyticsStatus::Complete, "level_4_Lvl12", "", "", nullptr});
}

TEST_F(ProgressionAnalyticsTest, InfoLogFollowsItsSwitch) {
    SetUpKeys();
    progression.Initialize();
    {
        // The inner scope ends this capture before the second one starts, so the later check for
        // an empty log does not see this line.
        LogCapture log;
        progression.AddProgressionEvent(ProgressionAnalyticsStatus::Start, "level_4_Lvl12");
        // Empty parts are left out of the text, so a one-part event ends after its first part with
        // no trailing separator.
        EXPECT_EQ(log.Count("Progression analytics: progression event Start:level_4_Lvl12"), 1);
    }
    progression.SetInfoLogBuild(false);
    progression.SetInfoLogEditor(false);
    LogCapture log;
    progression.AddProgressionEvent(ProgressionAnalyticsStatus::Complete, "level_4_Lvl12");
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_FALSE(sim.InfoLogBuild());
}

} // namespace
