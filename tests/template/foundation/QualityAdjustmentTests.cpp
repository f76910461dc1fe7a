/*
 * Runs a simulated game at fixed frame times and checks at which frames the quality level goes up
 * or down, and how FPSCounter turns frame times into the rates behind those decisions. A test
 * wakes an OptimizationService that is already configured, then drives frames through Run, which
 * returns the level changes as text to compare. The quality level and the lock on raising are read
 * through static calls and outlive a single service, so a lowering under one service binds the
 * next. The last two tests feed FPSCounter by hand and need no running frames.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FoundationTestSupport.h"
#include "engine/render/QualitySettings.h"
#include "engine/time/Time.h"
#include "template/foundation/AppService.h"
#include "template/foundation/FPSCounter.h"
#include "template/foundation/OptimizationService.h"

using namespace foundation_test;
using engine::GameObject;
using engine::QualitySettings;
using templ::FPSCounter;
using templ::OptimizationService;

namespace {

// Frame times that are exact in binary, so 1 / time is a whole rate.
constexpr double kFast = 1.0 / 64.0; // 64 fps
// Below the helper's default threshold of 45, where kFast lies above it, so switching between the
// two crosses the threshold without rounding.
constexpr double kSlow = 1.0 / 32.0; // 32 fps

// Sets up the services around the optimization service but not that service itself, because each
// test needs its own threshold and start window before it wakes.
class QualityAdjustment : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        GameObject::Create("Zuvo").AddComponent<templ::Zuvo>();
        GameObject::Create("SaveService").AddComponent<templ::SaveService>();
        GameObject::Create("AppService").AddComponent<templ::AppService>();
    }

    // As placed in a scene: configured before it wakes.
    OptimizationService& AddOptimization(bool enabled, int threshold = 45, int ignoreFrames = 60) {
        auto& go = GameObject::Create("Optimization");
        go.SetActive(false);
        auto& service = go.AddComponent<OptimizationService>();
        service.SetOptimizationEnabled(enabled);
        service.SetLowFPSThreshold(threshold);
        service.SetFramesToIgnoreAtStart(ignoreFrames);
        // The interval of 300 frames is what puts the expected lowerings below 300 frames apart.
        service.SetQualityUpdateInterval(300);
        go.SetActive(true);
        return service;
    }

    // "frame:level" at every change of the quality level while running up to lastFrame, the step switching
    // from the first to the second frame time after switchFrame.
    std::vector<std::string> Run(long lastFrame, double before, long switchFrame, double after) {
        // Compares the level after each frame with the last one seen, so a frame contributes one
        // entry at most. Frames are counted from the engine's start, not from this call: a second
        // Run continues where the first stopped, and lastFrame is a total.
        std::vector<std::string> changes;
        int level = QualitySettings::GetQualityLevel();
        while (engine::Time::FrameCount() < lastFrame) {
            // The step is chosen before the frame runs. With switchFrame 61, the frame begun at
            // count 60 is still fast and the one begun at count 61 is the first slow one. A
            // switchFrame of 0 uses the second time throughout.
            Eng().SetFixedStep(engine::Time::FrameCount() < switchFrame ? before : after);
            Eng().RunFrame();
            if (QualitySettings::GetQualityLevel() != level) {
                level = QualitySettings::GetQualityLevel();
                changes.push_back(std::to_string(engine::Time::FrameCount()) + ":" + std::to_string(level));
            }
        }
        return changes;
    }
};

} // namespace

TEST_F(QualityAdjustment, RaisesOnceAtStartThenLowersEveryIntervalWhileSlow) {
    // The frame and level pairs below assume this starting level of 2.
    ASSERT_EQ(QualitySettings::GetQualityLevel(), 2);
    log.Clear();
    AddOptimization(true);
    // After the lines of the store's first use: the start lines, in order.
    const auto texts = log.Texts();
    // Earlier log lines are skipped by searching for the first start line; if it were missing, the
    // range would be empty and the comparison would fail.
    const auto first = std::find(texts.begin(), texts.end(), "Quality Level set at start...");
    EXPECT_EQ(std::vector<std::string>(first, texts.end()),
              (std::vector<std::string>{"Quality Level set at start...", "Current Quality Level: Medium",
                                        "FRAMES SINCE START: 0"}));
    // Fast for the start window, slow afterwards.
    EXPECT_EQ(Run(1300, kFast, 61, kSlow), (std::vector<std::string>{"61:3", "361:2", "661:1", "961:0"}));
    EXPECT_TRUE(OptimizationService::QualityIncreaseIsLocked());
    EXPECT_EQ(log.Count("Quality Level increased..."), 1);
    EXPECT_EQ(log.Count("Quality Level decreased..."), 3);
    EXPECT_TRUE(log.Contains("Current Quality Level: Very Low"));
}

TEST_F(QualityAdjustment, DisabledServiceNeverChangesQualityButTheCounterRuns) {
    auto& service = AddOptimization(false);
    // 700 frames cover two intervals of 300, at a rate that would lower the level if the service
    // were enabled.
    EXPECT_TRUE(Run(700, kSlow, 0, kSlow).empty());
    EXPECT_EQ(service.GetComponent<FPSCounter>()->AverageFPS(), 32);
    EXPECT_FALSE(OptimizationService::IsQualitySetAtStart());
}

TEST_F(QualityAdjustment, AverageEqualToTheThresholdLowersAndAllowsNoRaise) {
    AddOptimization(true, 32);
    // An average of 32 against a threshold of 32 counts as low. With no raise to restart the
    // interval, the lowerings fall at 300 and 600 rather than at 361 and 661.
    EXPECT_EQ(Run(700, kSlow, 0, kSlow), (std::vector<std::string>{"300:1", "600:0"}));
}

TEST_F(QualityAdjustment, AfterALoweringALaterStartNeverRaises) {
    AddOptimization(true, 45, 10);
    // This lowering sets the lock that the rest of the test relies on.
    EXPECT_EQ(Run(300, kSlow, 0, kSlow), (std::vector<std::string>{"300:1"}));
    // The scene comes again with a new service, and the game runs fast now: its window is full of 64 fps
    // when its start routine decides.
    auto& again = AddOptimization(true, 45, 400);
    EXPECT_TRUE(Run(500, kFast, 0, kFast).empty());
    EXPECT_EQ(again.GetComponent<FPSCounter>()->AverageFPS(), 64);
    // Asked directly as well, with a fast average, the service still leaves the level alone,
    // because the lock is shared between services.
    again.IncreaseQualityAtStartIfPossible();
    EXPECT_TRUE(Run(550, kFast, 0, kFast).empty());
}

TEST_F(QualityAdjustment, HighestLevelRaisesNothingButStillLowers) {
    QualitySettings::SetQualityLevel(5);
    AddOptimization(true);
    // At level 5 the start decision changes nothing, so the interval is not restarted and the
    // first lowering comes at 300, not 361.
    EXPECT_EQ(Run(400, kFast, 61, kSlow), (std::vector<std::string>{"300:4"}));
}

TEST_F(QualityAdjustment, NothingIsLoweredBelowLevelZero) {
    QualitySettings::SetQualityLevel(0);
    AddOptimization(true, 45, 0);
    EXPECT_TRUE(Run(700, kSlow, 0, kSlow).empty());
}

TEST_F(QualityAdjustment, AStartRoutineThatDecidesAtOnceLogsTheRaiseBeforeTheStartLines) {
    // The counter has measured a fast game before the service joins it.
    auto& go = GameObject::Create("Optimization");
    auto& counter = go.AddComponent<FPSCounter>();
    // A window of 4 is filled well within the 10 frames run below, so no initial zeros pull the
    // average under 64.
    counter.SetFrameRange(4);
    Run(10, kFast, 0, kFast);
    ASSERT_EQ(counter.AverageFPS(), 64);
    go.SetActive(false);
    auto& service = go.AddComponent<OptimizationService>();
    service.SetOptimizationEnabled(true);
    // Ten frames have already passed, more than the 5 to ignore, so the start routine need not
    // wait and decides inside SetActive(true).
    service.SetFramesToIgnoreAtStart(5);
    log.Clear();
    go.SetActive(true);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    const auto texts = log.Texts();
    const auto first = std::find(texts.begin(), texts.end(), "Quality Level increased...");
    EXPECT_EQ(std::vector<std::string>(first, texts.end()),
              (std::vector<std::string>{"Quality Level increased...", "Current Quality Level: High",
                                        "Quality Level set at start...", "Current Quality Level: High",
                                        "FRAMES SINCE START: 10"}));
    EXPECT_TRUE(OptimizationService::IsQualitySetAtStart());
}

TEST_F(QualityAdjustment, ServiceAddsTheCounterItNeeds) {
    auto& service = AddOptimization(true);
    EXPECT_NE(service.GetComponent<FPSCounter>(), nullptr);
    // Exactly one counter, since a second one would keep a separate window.
    EXPECT_EQ(service.GetGameObject().GetComponents<FPSCounter>().size(), 1u);
}

TEST_F(FoundationTest, FPSCounterWindowStartsWithZerosAndIgnoresFramesWithoutARate) {
    auto& counter = GameObject::Create("Counter").AddComponent<FPSCounter>();
    counter.SetFrameRange(4);
    counter.AddFrame(0.25f);
    counter.AddFrame(0.5f);
    // The sum of 6 over 4 slots is 1.5, and the whole-number result drops the fraction.
    EXPECT_EQ(counter.AverageFPS(), 1); // (4 + 2 + 0 + 0) / 4
    EXPECT_EQ(counter.HighestFPS(), 4);
    EXPECT_EQ(counter.LowestFPS(), 0);
    // Zero, negative, NaN and infinite times must not take a slot in the window; otherwise they
    // would push out the rates 4 and 2.
    for (float bad :
         {0.0f, -0.1f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        counter.AddFrame(bad);
    EXPECT_EQ(counter.AverageFPS(), 1);
    counter.AddFrame(0.25f);
    counter.AddFrame(1e-20f); // a rate beyond an int saturates
    // The window now holds 4, 2, 4 and the saturated rate. The initial zeros are gone, so the
    // lowest is 2.
    EXPECT_EQ(counter.LowestFPS(), 2);
    EXPECT_EQ(counter.HighestFPS(), std::numeric_limits<int>::max());
}

TEST_F(FoundationTest, FPSCounterRangeOfZeroOrLessBecomesOne) {
    auto& counter = GameObject::Create("Counter").AddComponent<FPSCounter>();
    // With a window of one slot, the single frame of 0.5 s is the average, the lowest and the
    // highest at once: 1 / 0.5 = 2.
    for (int range : {0, -5}) {
        counter.SetFrameRange(range);
        counter.AddFrame(0.5f);
        EXPECT_EQ(counter.FrameRange(), 1);
        EXPECT_EQ(counter.AverageFPS(), 2);
        EXPECT_EQ(counter.LowestFPS(), 2);
    }
}
