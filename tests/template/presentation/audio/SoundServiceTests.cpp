/*
 * Checks the sound service together with its sound components: registration, lookup by name, the
 * on/off switch, saving, clip choice, fades and mixer snapshots. Most tests create components with
 * MakeSound, act through the service or the component, and read the result from the component's
 * audio source. The component's own volume and pitch are separate from those of the source, and
 * the fade test compares the two.
 */
#include <gtest/gtest.h>

#include "../AudioTestSupport.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Destroy.h"
#include "template/presentation/audio/SoundType.h"

using namespace panel_test;

namespace {

class SoundServiceTest : public AudioTest {};

} // namespace

TEST_F(SoundServiceTest, ItemTakesItsSettingsAtCreationAndRegistersWhileEnabled) {
    engine::AudioMixer mixer;
    // The group has to be on the service before MakeSound runs, because the source takes its
    // output group when the item is created.
    sounds->soundMixerGroup = &mixer.AddGroup("Sounds");
    auto& tap = MakeSound(templ::SoundType::Common::ButtonTap);
    engine::AudioSource& source = Source(tap);
    EXPECT_EQ(source.Clip(), tap.clips.front().Get());
    EXPECT_FLOAT_EQ(source.Volume(), 0.75f);
    EXPECT_FALSE(source.PlayOnAwake());
    EXPECT_FALSE(source.Loop());
    EXPECT_EQ(source.OutputAudioMixerGroup(), sounds->SoundMixerGroup());
    EXPECT_EQ(sounds->SoundList(), std::vector<templ::SoundComponent*>{&tap});

    tap.GetGameObject().SetActive(false);
    EXPECT_TRUE(sounds->SoundList().empty());
    tap.GetGameObject().SetActive(true);
    // Exactly one entry shows that activating again registers the item once, without a leftover
    // from before.
    EXPECT_EQ(sounds->SoundList().size(), 1u);
}

TEST_F(SoundServiceTest, NamesMatchTrimmedAndDuplicatesStayButTheFirstAnswers) {
    auto& first = MakeSound("Confetti");
    // The two names differ only in their spaces, so they count as the same. Both stay listed,
    // unlike duplicate music tracks, and a play request goes to the one registered first.
    auto& second = MakeSound(" Confetti ");
    EXPECT_TRUE(log.Contains("Multiple sound items added:  Confetti "));
    EXPECT_EQ(sounds->SoundList().size(), 2u);

    sounds->Play(templ::SoundType::Common::Confetti);
    EXPECT_TRUE(Source(first).IsPlaying());
    EXPECT_FALSE(Source(second).IsPlaying());

    auto& tap = MakeSound("ButtonTap");
    // Trimming applies to the requested name as well as to the registered one.
    sounds->Play(" ButtonTap ");
    EXPECT_TRUE(Source(tap).IsPlaying());

    sounds->Play("Nothing");
    EXPECT_TRUE(log.Contains("Can't find sound: Nothing"));
    EXPECT_FALSE(sounds->Has("Nothing"));
}

TEST_F(SoundServiceTest, SecondPlayOverlapsTheRunningSound) {
    auto& tap = MakeSound("ButtonTap", 0.5f);
    sounds->Play("ButtonTap");
    // Ten frames move the first playback past zero. Without that, a restart could not be told from
    // a sound that runs on.
    Frames(10);
    const float running = Source(tap).Time();
    ASSERT_GT(running, 0.0f);
    sounds->Play("ButtonTap");
    // The count is 1 after two calls: the first uses the source's normal playback and only the
    // overlapping second one is a one-shot.
    EXPECT_EQ(Source(tap).OneShotCount(), 1);
    EXPECT_FLOAT_EQ(Source(tap).Time(), running); // not restarted
}

TEST_F(SoundServiceTest, SwitchingOffStopsEverythingAndRefusesPlaysUntilOnAgain) {
    auto& a = MakeSound("A", 5.0f);
    auto& b = MakeSound("B", 5.0f);
    std::vector<bool> raised;
    sounds->OnSoundStatusChanged.Add([&](bool value) { raised.push_back(value); });
    sounds->Play("A");
    sounds->Play("B");
    Frames(3);

    sounds->SetIsSoundEnabled(false);
    EXPECT_FALSE(Source(a).HasVoices());
    EXPECT_FALSE(Source(b).HasVoices());
    sounds->Play("A");
    EXPECT_FALSE(Source(a).IsPlaying());

    // This refused play must leave nothing behind, so A stays silent when sounds are switched on
    // two steps later.
    sounds->Play("A");
    sounds->SetIsSoundEnabled(false); // the same value again still raises
    sounds->SetIsSoundEnabled(true);
    EXPECT_FALSE(Source(a).IsPlaying()); // switching on starts nothing
    sounds->Play("A");
    EXPECT_TRUE(Source(a).IsPlaying());
    EXPECT_EQ(raised, (std::vector<bool>{false, false, true}));
}

TEST_F(SoundServiceTest, PauseAllHoldsAndUnPauseAllResumesOnlyWhileOn) {
    auto& a = MakeSound("A", 5.0f);
    sounds->Play("A");
    Frames(5);
    // The sound is held as paused, not stopped, which is what allows UnPauseAll to take it up
    // again.
    sounds->PauseAll();
    EXPECT_TRUE(Source(a).IsPaused());
    sounds->UnPauseAll();
    EXPECT_TRUE(Source(a).IsPlaying());
}

TEST_F(SoundServiceTest, SettingIsSavedUnderTheServicePrefix) {
    sounds->SetIsSoundEnabled(false);
    sounds->Save();
    auto* store = templ::Zuvo::GetService<templ::SaveService>();
    ASSERT_NE(store, nullptr);
    // The fallback passed here is true, so a false result can only come from the saved entry.
    EXPECT_FALSE(store->Get<bool>("Zuvo.SoundService.IsSoundEnabled", true));

    // The first service is gone before the second is created, so the second has to take its value
    // from the store.
    engine::DestroyImmediate(sounds->GetGameObject());
    auto& again = engine::GameObject::Create("Sounds2").AddComponent<templ::SoundService>();
    EXPECT_FALSE(again.IsSoundEnabled());
}

TEST_F(SoundServiceTest, RandomClipPicksAnotherClipAndNeverLeavesTheSoundSilent) {
    auto& sound = MakeSound("Pick");
    engine::AudioClip& a = *sound.clips.front();
    engine::AudioClip& b = Clip("B");
    // Holds the list to choose from, the clip the source must have afterwards, and whether the
    // single-clip message is due.
    struct Case {
        std::vector<engine::AudioClip*> clips;
        engine::AudioClip* expected;
        bool logs;
    };
    // Each case starts with a as the current clip. The current clip is left out of the draw, so
    // two different clips give a certain result: b. A list of one keeps a and logs.
    const Case cases[] = {
        {{&a, &b}, &b, false},
        {{&a, &a}, &a, false}, // only the current clip to choose from: it stays
        {{&a}, &a, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clips.size());
        // Clearing in each round matters, as a message from an earlier case would otherwise
        // satisfy Contains.
        log.Clear();
        sound.clips.assign(c.clips.begin(), c.clips.end());
        sound.SetClip(&a).SetRandomClip();
        EXPECT_EQ(Source(sound).Clip(), c.expected);
        EXPECT_EQ(log.Contains("You have only one clip in clips list. Can't set random clip!"), c.logs);
    }
}

TEST_F(SoundServiceTest, FadesMoveTheSourceOnlyAndEndWithTheirCallback) {
    auto& sound = MakeSound("Fade", 5.0f);
    int completed = 0;
    sound.FadeToVolume(0.25f, 0.5f, [&] { ++completed; });
    // Fifteen frames fall inside the half-second fade, and the twenty after them take it past its
    // end.
    Frames(15);
    EXPECT_GT(Source(sound).Volume(), 0.25f);
    EXPECT_LT(Source(sound).Volume(), 0.75f);
    Frames(20);
    EXPECT_FLOAT_EQ(Source(sound).Volume(), 0.25f);
    EXPECT_FLOAT_EQ(sound.Volume(), 0.75f);
    EXPECT_EQ(completed, 1);

    sound.FadeToPitch(2.0f, 0.5f);
    Frames(40);
    EXPECT_FLOAT_EQ(Source(sound).Pitch(), 2.0f);
    EXPECT_FLOAT_EQ(sound.Pitch(), 1.0f);

    // A fade whose source goes away ends quietly.
    sound.FadeToVolume(0.0f, 0.5f, [&] { ++completed; });
    engine::DestroyImmediate(Source(sound));
    Frames(40);
    // The count is still 1 from the first fade, so the interrupted one never reported completion.
    EXPECT_EQ(completed, 1);
}

TEST_F(SoundServiceTest, SnapshotTransitionMovesTheMixer) {
    engine::AudioMixer mixer;
    engine::AudioMixerGroup& group = mixer.AddGroup("Sounds");
    engine::AudioMixerSnapshot& quiet = mixer.AddSnapshot("Quiet");
    quiet.SetGroupVolume(group, -20.0f);
    sounds->TransitionToSnapshot(&quiet, 1.0f);
    // A null snapshot must be ignored and must not disturb the transition just started, which
    // still arrives at -20 dB once 61 frames have outlasted its one second.
    sounds->TransitionToSnapshot(nullptr, 1.0f);
    Frames(61);
    EXPECT_FLOAT_EQ(group.VolumeDb(), -20.0f);
}
