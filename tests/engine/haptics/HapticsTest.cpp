/*
 * Tests the static Haptics calls by reading back what the recording back end noted for each one.
 * Frames advance at 60 per second, so tests turn durations into frame counts and check the time,
 * frame and values of the events. They cover single haptics, one continuous haptic that can be
 * updated, replaced, stopped or run out, and the switch that turns haptics off. The last tests
 * swap the back end and check that a new engine starts with fresh state.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/haptics/Haptics.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class HapticsFixture : public ::testing::Test {
protected:
    // Valid only while the recording back end is installed; with another one, Recorder returns
    // null.
    RecordingHapticsBackend& Rec() { return *Haptics::Recorder(); }
    Engine engine;
};

} // namespace

TEST(HapticTypesOrder, MatchesTheStoredNumbers) {
    // The position in the array is the expected number, 0 to 9, so inserting or moving an
    // enumerator makes the test fail.
    const HapticTypes order[] = {HapticTypes::Selection,   HapticTypes::Success,
                                 HapticTypes::Warning,     HapticTypes::Failure,
                                 HapticTypes::LightImpact, HapticTypes::MediumImpact,
                                 HapticTypes::HeavyImpact, HapticTypes::RigidImpact,
                                 HapticTypes::SoftImpact,  HapticTypes::None};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(static_cast<int>(order[i]), i) << HapticTypeName(order[i]);
    EXPECT_EQ(HapticTypeName(static_cast<HapticTypes>(6)), "HeavyImpact");
}

TEST_F(HapticsFixture, RecordsWhatPlaysWithGameTime) {
    Haptics::PlayPreset(HapticTypes::Success);
    // Six frames of 1/60 s make the 0.1 s expected for the next event.
    engine.RunFrames(6);
    Haptics::PlayTransient(0.39f, 0.2f);
    Haptics::PlayTransient(1.0f, 0.1f, false);
    Haptics::Vibrate();
    Haptics::PlayPreset(HapticTypes::None); // the "no haptic" kind plays nothing

    auto played = Rec().Played();
    // Five calls give four events, since None leaves no record.
    ASSERT_EQ(played.size(), 4u);
    EXPECT_EQ(played[0].kind, HapticEventKind::Preset);
    EXPECT_EQ(played[0].type, HapticTypes::Success);
    EXPECT_EQ(played[0].time, 0.0);
    EXPECT_EQ(played[1].kind, HapticEventKind::Transient);
    EXPECT_FLOAT_EQ(played[1].intensity, 0.39f);
    EXPECT_FLOAT_EQ(played[1].sharpness, 0.2f);
    EXPECT_TRUE(played[1].allowFallback);
    EXPECT_NEAR(played[1].time, 0.1, 1e-6);
    EXPECT_EQ(played[1].frame, 6);
    EXPECT_FALSE(played[2].allowFallback);
    EXPECT_EQ(played[3].kind, HapticEventKind::Vibrate);
    EXPECT_EQ(Rec().PlayedPresets(), std::vector<HapticTypes>{HapticTypes::Success});
}

TEST_F(HapticsFixture, DisabledSwitchRecordsNothingPlayedButLetsStopsThrough) {
    // Started while haptics are on, so that the switch and StopAll have something running to act
    // on.
    Haptics::PlayContinuous(0.5f, 0.5f, 10.0f);
    Haptics::SetHapticsActive(false);
    EXPECT_TRUE(Haptics::IsContinuousPlaying()); // switching off stops nothing by itself
    // Removes the start event, which would otherwise count as played below.
    Rec().Clear();

    Haptics::PlayPreset(HapticTypes::Selection);
    Haptics::PlayTransient(1.0f, 1.0f);
    Haptics::PlayContinuous(1.0f, 1.0f, 1.0f);
    Haptics::UpdateContinuous(0.1f, 0.1f);
    Haptics::Vibrate();
    EXPECT_TRUE(Rec().Played().empty());
    // Still the starting value: the update to 0.1 was ignored while the switch was off.
    EXPECT_FLOAT_EQ(Haptics::ContinuousIntensity(), 0.5f);

    Haptics::StopAll();
    ASSERT_EQ(Rec().Events().size(), 1u);
    EXPECT_EQ(Rec().Events()[0].kind, HapticEventKind::StopAll);
    EXPECT_FALSE(Haptics::IsContinuousPlaying());

    Haptics::SetHapticsActive(true);
    Haptics::PlayPreset(HapticTypes::Warning);
    EXPECT_EQ(Rec().Played().size(), 1u);
}

TEST_F(HapticsFixture, ContinuousEndsByItselfAfterItsDuration) {
    Haptics::PlayContinuous(0.39f, 0.39f, 1.0f);
    EXPECT_TRUE(Haptics::IsContinuousPlaying());
    // The haptic lasts 60 frames, so after 59 one frame, 1/60 s, is left.
    engine.RunFrames(59);
    EXPECT_TRUE(Haptics::IsContinuousPlaying());
    EXPECT_NEAR(Haptics::ContinuousTimeLeft(), 1.0f / 60.0f, 1e-4f);
    engine.RunFrame();
    EXPECT_FALSE(Haptics::IsContinuousPlaying());
    EXPECT_EQ(Rec().Events().back().kind, HapticEventKind::ContinuousEnd);
    EXPECT_EQ(Rec().Events().back().frame, 60);

    // It runs in real time: a stopped game clock does not hold it.
    Time::SetTimeScale(0.0f);
    Haptics::PlayContinuous(0.2f, 0.2f, 0.5f);
    // Thirty frames cover the 0.5 s even with the time scale at zero.
    engine.RunFrames(30);
    EXPECT_FALSE(Haptics::IsContinuousPlaying());
}

TEST_F(HapticsFixture, ContinuousCanBeChangedStoppedAndReplaced) {
    Haptics::UpdateContinuous(0.5f, 0.5f); // nothing runs: nothing happens
    EXPECT_TRUE(Rec().Events().empty());

    Haptics::PlayContinuous(0.0f, 0.0f, 60.0f, false);
    engine.RunFrames(10);
    Haptics::UpdateContinuous(0.34f, 1.7f);
    EXPECT_FLOAT_EQ(Haptics::ContinuousIntensity(), 0.34f);
    EXPECT_FLOAT_EQ(Haptics::ContinuousSharpness(), 1.0f); // clamped

    Haptics::PlayContinuous(0.39f, 0.22f, 5.0f); // replaces the running one
    // 300 frames cover the new 5 s but not the 60 s of the first haptic, so the end shows that the
    // new duration counts.
    engine.RunFrames(5 * 60);
    EXPECT_FALSE(Haptics::IsContinuousPlaying());

    Haptics::PlayContinuous(0.3f, 0.3f, 100.0f);
    Haptics::StopContinuous();
    EXPECT_FALSE(Haptics::IsContinuousPlaying());
    EXPECT_EQ(Haptics::ContinuousIntensity(), 0.0f);

    std::vector<HapticEventKind> kinds;
    for (auto& e : Rec().Events())
        kinds.push_back(e.kind);
    // Replacing writes a second ContinuousStart with no stop or end for the old haptic. Running
    // out gives ContinuousEnd, while StopContinuous gives ContinuousStop.
    EXPECT_EQ(kinds, (std::vector<HapticEventKind>{
                         HapticEventKind::ContinuousStart, HapticEventKind::ContinuousUpdate,
                         HapticEventKind::ContinuousStart, HapticEventKind::ContinuousEnd,
                         HapticEventKind::ContinuousStart, HapticEventKind::ContinuousStop}));
    EXPECT_FALSE(Rec().Events()[0].allowFallback);
    // Index 2 is the start of the replacement, after the first start and its update.
    EXPECT_FLOAT_EQ(Rec().Events()[2].duration, 5.0f);
}

TEST_F(HapticsFixture, ReplacingTheBackEndRoutesCalls) {
    struct Counting : IHapticsBackend {
        // Points at a local of the test, because SetBackend takes ownership of the object and the
        // count must be readable from outside.
        int* presets;
        explicit Counting(int* presets) : presets(presets) {}
        void PlayPreset(HapticTypes) override { ++*presets; }
        void PlayTransient(float, float, bool) override {}
        void StartContinuous(float, float, float, bool) override {}
        void UpdateContinuous(float, float) override {}
        void StopContinuous() override {}
        void Vibrate() override {}
        void StopAll() override {}
    };
    int presets = 0;
    Haptics::SetBackend(std::make_unique<Counting>(&presets));
    EXPECT_EQ(Haptics::Recorder(), nullptr);
    Haptics::PlayPreset(HapticTypes::HeavyImpact);
    EXPECT_EQ(presets, 1);
    // Passing null brings the recording back end back.
    Haptics::SetBackend(nullptr);
    ASSERT_NE(Haptics::Recorder(), nullptr);
}

TEST(HapticsPerEngine, NewEngineStartsActiveAndEmpty) {
    {
        // Ends with its block while haptics are off and a long haptic is running; the second
        // engine must take over neither.
        Engine first;
        Haptics::SetHapticsActive(false);
        Haptics::PlayContinuous(1.0f, 1.0f, 100.0f);
    }
    Engine second;
    EXPECT_TRUE(Haptics::HapticsActive());
    EXPECT_FALSE(Haptics::IsContinuousPlaying());
    EXPECT_TRUE(Haptics::Recorder()->Events().empty());
}
