/*
 * Checks the region code and the advertising id request. An id request returns at once whether it
 * was accepted, and its answer comes later through a callback that the fixture stores together
 * with the thread and frame it ran on. Answers can be scripted, or given from another thread, yet
 * the callback runs on the main thread in a later frame.
 */
#include <optional>
#include <thread>

#include "AnalyticsSdkTest.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/AnalyticsSdkSettings.h"
#include "engine/platform/SimulatedAdvertisingIdService.h"
#include "engine/platform/SimulatedLocaleService.h"

using namespace engine;

namespace {

class DeviceServicesTest : public AnalyticsSdkTest {
protected:
    // One callback run, with where and when it ran, so tests can check the thread and the frame as
    // well as the values.
    struct Answer {
        std::string id;
        bool trackingEnabled;
        std::string error;
        std::thread::id thread;
        long frame;
    };

    // The callback captures `this` and appends to `answers` without a lock, which relies on its
    // running on the main thread.
    AdvertisingIdCallback Recorder() {
        return [this](const std::string& id, bool tracking, const std::string& error) {
            answers.push_back({id, tracking, error, std::this_thread::get_id(), Time::FrameCount()});
        };
    }

    std::vector<Answer> answers;
    // Taken while the fixture is constructed, on the thread that then runs the test and the
    // engine.
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(DeviceServicesTest, RegionCodeDefaultsToSettingsAndCanBeSet) {
    EXPECT_EQ(AnalyticsSdk::Locale().GetRegionCode(), "US");
    AnalyticsSdk::SimulatedLocale().SetRegionCode("DE");
    std::string fromThread;
    std::thread other([&] { fromThread = AnalyticsSdk::Locale().GetRegionCode(); });
    other.join();
    EXPECT_EQ(fromThread, "DE");
}

TEST_F(DeviceServicesTest, RegionCodeFollowsSettingsChangedBeforeFirstQuestion) {
    // Set before the first read of the region code, since the service takes its default from the
    // settings.
    AnalyticsSdk::Settings().regionCode = "GB";
    EXPECT_EQ(AnalyticsSdk::Locale().GetRegionCode(), "GB");
}

TEST_F(DeviceServicesTest, AdvertisingIdAnswersOnMainThreadAfterLatency) {
    AnalyticsSdk::Settings().advertisingIdSeconds = 1.0;
    ASSERT_TRUE(AnalyticsSdk::AdvertisingId().RequestAdvertisingIdentifierAsync(Recorder()));
    // With a latency of 1.0 s, nothing may arrive by 0.95 s; the next run reaches 1.05 s and must
    // deliver it.
    engine.RunFor(0.95);
    EXPECT_TRUE(answers.empty());
    engine.RunFor(0.1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].id, AnalyticsSdk::Settings().advertisingId);
    EXPECT_TRUE(answers[0].trackingEnabled);
    EXPECT_EQ(answers[0].error, "");
    EXPECT_EQ(answers[0].thread, mainThread);
}

TEST_F(DeviceServicesTest, AdvertisingIdOutcomes) {
    auto& sim = AnalyticsSdk::SimulatedAdvertisingId();
    auto& service = AnalyticsSdk::AdvertisingId();
    AnalyticsSdk::Settings().advertisingTrackingEnabled = false;
    // Scripted answers are used in request order: the first request succeeds with no delay, the
    // second fails after 0.1 s.
    sim.Answers().Push(SimulatedAnswer::Succeed(0));
    sim.Answers().Push(SimulatedAnswer::Fail("no play services", 0.1));
    EXPECT_TRUE(service.RequestAdvertisingIdentifierAsync(Recorder()));
    EXPECT_TRUE(service.RequestAdvertisingIdentifierAsync(Recorder()));
    // Affects only later requests: the two already accepted still answer, and the refused third
    // never calls back, so 2 answers are expected.
    sim.SetSupported(false);
    EXPECT_FALSE(service.RequestAdvertisingIdentifierAsync(Recorder()));
    EXPECT_TRUE(answers.empty()) << "answered inside the request";
    engine.RunFor(1.0);

    ASSERT_EQ(answers.size(), 2u);
    // Limited ad tracking: the all-zero id.
    EXPECT_EQ(answers[0].id, SimulatedAdvertisingIdService::LimitedId);
    EXPECT_FALSE(answers[0].trackingEnabled);
    EXPECT_EQ(answers[1].id, "");
    EXPECT_EQ(answers[1].error, "no play services");
    EXPECT_EQ(sim.Calls().Count("Answered"), 2);
}

TEST_F(DeviceServicesTest, AdvertisingIdAnsweredFromAnotherThreadReachesMainThread) {
    auto& sim = AnalyticsSdk::SimulatedAdvertisingId();
    // Keeps the request pending, so that the test itself decides when and on which thread it is
    // answered.
    sim.Answers().Push(SimulatedAnswer::Never());
    AnalyticsSdk::AdvertisingId().RequestAdvertisingIdentifierAsync(Recorder());
    engine.RunFor(5.0);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(sim.PendingCount(), 1);

    long answeredOnFrame = Time::FrameCount();
    int answered = 0;
    // Returns how many pending requests were answered, here 1; the callback itself still waits for
    // a frame.
    std::thread platform([&] { answered = sim.AnswerPending("platform-thread-id", true); });
    platform.join();
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(answers.empty()) << "only the main thread runs the callback";

    engine.RunFrames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].id, "platform-thread-id");
    EXPECT_EQ(answers[0].thread, mainThread);
    // A strictly greater frame number proves that the answer was handed over to a later frame.
    EXPECT_GT(answers[0].frame, answeredOnFrame);
    EXPECT_EQ(sim.PendingCount(), 0);
}

} // namespace
