/*
 * Exercises the playback timing of an AudioSource and the volume arithmetic of an AudioMixer. A
 * source has one main voice, started by Play, and a list of one-shot voices; they share pause,
 * stop and pitch but keep their own times. The engine moves the voices on by unscaled time, 1/60 s
 * a frame at pitch 1, so the tests count frames to place the moment a clip ends. The mixer tests
 * check group volumes in decibels, how snapshots blend them, and how they combine into a source's
 * effective volume.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class Audio : public ::testing::Test {
protected:
    AudioSource& MakeSource(AudioClip* clip = nullptr, bool loop = false) {
        auto& source = GameObject::Create("speaker").AddComponent<AudioSource>();
        source.SetClip(clip);
        source.SetLoop(loop);
        return source;
    }

    Engine engine;
    AudioClip oneSecond{"one", 1.0f};
    AudioClip halfSecond{"half", 0.5f};
};

// Starts its source from inside Update, to show the frame of the call does not count.
class PlayInUpdate : public Behaviour {
public:
    void Update() override {
        // Play restarts the clip, so calling it in each Update would hold the time at 0.
        if (done) return;
        done = true;
        GetComponent<AudioSource>()->Play();
    }
    bool done = false;
};

} // namespace

// Play comes before the first frame, so that frame counts as well: the clip is still playing after
// 59 frames and ends in the 60th.
TEST_F(Audio, NonLoopingClipEndsAfterItsLengthAndRewinds) {
    auto& source = MakeSource(&oneSecond);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    engine.RunFrames(30);
    EXPECT_NEAR(source.Time(), 0.5f, 1e-4f);
    engine.RunFrames(29);
    EXPECT_TRUE(source.IsPlaying());
    engine.RunFrames(1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    EXPECT_EQ(AudioSystem::Current().ActiveSourceCount(), 0);
}

// The end frame is length / pitch * 60, so 1 s at pitch 0.5 takes 120. Checking one frame earlier
// as well pins the end to that exact frame.
TEST_F(Audio, OneShotsEndAfterTheirOwnClipLengthScaledByPitch) {
    struct Case {
        float length;
        float pitch;
        int framesToEnd;
    };
    for (Case c :
         {Case{0.5f, 1.0f, 30}, Case{1.0f, 2.0f, 30}, Case{0.25f, 1.0f, 15}, Case{1.0f, 0.5f, 120}}) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " pitch " << c.pitch);
        AudioClip clip("shot", c.length);
        auto& source = MakeSource();
        source.SetPitch(c.pitch);
        source.PlayOneShot(&clip);
        engine.RunFrames(c.framesToEnd - 1);
        EXPECT_EQ(source.OneShotCount(), 1);
        engine.RunFrames(1);
        EXPECT_EQ(source.OneShotCount(), 0);
        EXPECT_FALSE(source.IsPlaying()); // a one-shot is not the main voice
        // The clip is local to this iteration, so the source that played it goes first and no
        // speaker is left for the next case.
        DestroyImmediate(source.GetGameObject());
    }
}

TEST_F(Audio, OverlappingOneShotsAreTrackedSeparately) {
    auto& source = MakeSource(&oneSecond);
    source.Play();
    source.PlayOneShot(&halfSecond);
    engine.RunFrames(15);
    source.PlayOneShot(&halfSecond);
    EXPECT_EQ(source.OneShotCount(), 2);
    engine.RunFrames(15); // the first shot ends, the second is halfway
    EXPECT_EQ(source.OneShotCount(), 1);
    // The first shot ran from 0 to 0.5 s. The one left started at 0.25 s, so it has played 0.25 s
    // of its own.
    EXPECT_NEAR(source.OneShots()[0].time, 0.25, 1e-4);
    EXPECT_NEAR(source.Time(), 0.5f, 1e-4f); // the main voice was never restarted
    engine.RunFrames(15);
    EXPECT_EQ(source.OneShotCount(), 0);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(Audio, LoopingClipKeepsPlayingAndWraps) {
    auto& source = MakeSource(&oneSecond, true);
    source.Play();
    engine.RunFrames(90);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.5f, 1e-3f);
    // 600 frames are ten whole passes, so the wrapped time comes back to 0.5.
    engine.RunFrames(600);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.5f, 1e-3f);
}

TEST_F(Audio, PauseHoldsTimeAndUnPauseResumes) {
    auto& source = MakeSource(&oneSecond);
    source.Play();
    source.PlayOneShot(&halfSecond);
    engine.RunFrames(15);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    // Two seconds, longer than either voice has left, so a voice that ran on during the pause
    // would have ended.
    engine.RunFrames(120);
    EXPECT_NEAR(source.Time(), 0.25f, 1e-4f);
    EXPECT_EQ(source.OneShotCount(), 1);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    engine.RunFrames(15);
    EXPECT_NEAR(source.Time(), 0.5f, 1e-4f);
    EXPECT_EQ(source.OneShotCount(), 0);
}

TEST_F(Audio, StopEndsEveryVoiceAndPlayRestarts) {
    auto& source = MakeSource(&oneSecond);
    source.Play();
    source.PlayOneShot(&halfSecond);
    engine.RunFrames(20);
    source.Stop();
    EXPECT_FALSE(source.HasVoices());
    EXPECT_EQ(source.Time(), 0.0f);
    source.Play();
    engine.RunFrames(20);
    source.Play(); // from the start again
    EXPECT_EQ(source.Time(), 0.0f);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(Audio, PlaybackUsesUnscaledTime) {
    auto& source = MakeSource(&oneSecond);
    // At scale 0 no scaled time passes, so reaching 0.5 shows that playback follows the unscaled
    // clock.
    Time::SetTimeScale(0.0f);
    source.Play();
    engine.RunFrames(30);
    EXPECT_NEAR(source.Time(), 0.5f, 1e-4f);
}

TEST_F(Audio, PlayFromUpdateStartsCountingNextFrame) {
    auto& source = MakeSource(&oneSecond);
    source.GetGameObject().AddComponent<PlayInUpdate>();
    engine.RunFrame();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    engine.RunFrames(30);
    EXPECT_NEAR(source.Time(), 0.5f, 1e-4f);
}

TEST_F(Audio, DisabledSourceDoesNotPlayAndDisablingStops) {
    LogCapture log;
    auto& source = MakeSource(&oneSecond);
    source.SetPlayOnAwake(false);
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.HasVoices());
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(log.Count("cannot play while disabled"), 1);
    source.SetEnabled(true); // play-on-awake is off
    EXPECT_FALSE(source.IsPlaying());
    source.SetPlayOnAwake(true);
    // Play-on-awake also acts when the object is switched on again, not just when the source is
    // created.
    source.GetGameObject().SetActive(false);
    source.GetGameObject().SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(Audio, SettersClampAndAClipChangeStops) {
    auto& source = MakeSource(&oneSecond);
    source.SetVolume(1.5f);
    source.SetPitch(-7.0f);
    EXPECT_EQ(source.Volume(), 1.0f);
    EXPECT_EQ(source.Pitch(), -3.0f);
    source.SetPitch(1.0f);
    source.Play();
    // Past the end of the 1 s clip, so the time is cut to the clip's length.
    source.SetTime(5.0f);
    EXPECT_EQ(source.Time(), 1.0f);
    source.SetClip(&halfSecond);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(Audio, PitchAtOrBelowZeroHoldsEveryVoiceWhereItIs) {
    for (float held : {0.0f, -1.0f}) {
        SCOPED_TRACE(held);
        auto& source = MakeSource(&oneSecond);
        source.Play();
        source.PlayOneShot(&halfSecond);
        engine.RunFrames(15); // started before the first frame: each frame plays on
        const float at = source.Time();
        EXPECT_NEAR(at, 0.25f, 1e-3f);
        source.SetPitch(held);
        engine.RunFrames(120);
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_FLOAT_EQ(source.Time(), at);
        EXPECT_EQ(source.OneShotCount(), 1);
        source.SetPitch(1.0f);
        // 0.25 s before the hold plus 0.25 s now makes 0.5: the held frames must add nothing to
        // either voice.
        engine.RunFrames(15);
        EXPECT_NEAR(source.Time(), 0.5f, 1e-3f);
        EXPECT_EQ(source.OneShotCount(), 0); // the half-second shot has now run its length
        DestroyImmediate(source.GetGameObject());
    }
}

TEST_F(Audio, DestroyedClipEndsItsVoices) {
    auto clip = std::make_unique<AudioClip>("temp", 2.0f);
    auto& source = MakeSource(clip.get());
    source.Play();
    source.PlayOneShot(clip.get());
    // Five frames are far short of the 2 s clip, so the voices end because the clip is gone, not
    // because they ran out.
    engine.RunFrames(5);
    clip.reset();
    engine.RunFrame();
    EXPECT_FALSE(source.HasVoices());
    EXPECT_EQ(source.Clip(), nullptr);
}

TEST_F(Audio, SnapshotTransitionInterpolatesGroupVolumesInDecibels) {
    AudioMixer mixer("Main");
    AudioMixerGroup& music = mixer.AddGroup("Music");
    AudioMixerGroup& sfx = mixer.AddGroup("Sfx");
    AudioMixerSnapshot& quiet = mixer.AddSnapshot("Quiet");
    quiet.SetGroupVolume(music, -20.0f);
    quiet.SetGroupVolume(sfx, -40.0f);

    // Volumes move linearly in decibels: 15 of 60 frames is a quarter of the way, -5 of -20 and
    // -10 of -40. The snapshot counts as current from the call on, before the volumes arrive.
    quiet.TransitionTo(1.0f);
    EXPECT_EQ(&mixer.CurrentSnapshot(), &quiet);
    struct Sample {
        int frames; // total since the call
        float music;
        float sfx;
    };
    int ran = 0;
    // The counts are totals and must not fall, since each step runs the difference from the last.
    // 90 lies past the end to show that the volumes stay put.
    for (Sample s : {Sample{0, 0, 0}, Sample{15, -5, -10}, Sample{30, -10, -20}, Sample{60, -20, -40},
                     Sample{90, -20, -40}}) {
        engine.RunFrames(s.frames - ran);
        ran = s.frames;
        SCOPED_TRACE(s.frames);
        EXPECT_NEAR(music.VolumeDb(), s.music, 1e-3f);
        EXPECT_NEAR(sfx.VolumeDb(), s.sfx, 1e-3f);
    }
    EXPECT_FALSE(mixer.IsTransitioning());
    EXPECT_EQ(mixer.Master().VolumeDb(), 0.0f);

    // Back halfway, then the default snapshot again from wherever that got to.
    mixer.FindSnapshot("Snapshot")->TransitionTo(2.0f);
    engine.RunFrames(60);
    EXPECT_NEAR(music.VolumeDb(), -10.0f, 1e-3f);
    // A zero duration takes effect in the call itself, with no frame run.
    quiet.TransitionTo(0.0f);
    EXPECT_NEAR(music.VolumeDb(), -20.0f, 1e-6f);
}

TEST_F(Audio, EffectiveVolumeFollowsGroupChainMuteAndOverrides) {
    AudioMixer mixer;
    AudioMixerGroup& music = mixer.AddGroup("Music");
    AudioMixerGroup& menu = mixer.AddGroup("Menu", &music);
    EXPECT_EQ(menu.Path(), "Master/Music/Menu");
    // Menu matches too, since its path contains "Music".
    EXPECT_EQ(mixer.FindMatchingGroups("Music").size(), 2u);

    auto& source = MakeSource(&oneSecond);
    source.SetVolume(0.5f);
    source.SetOutputAudioMixerGroup(&menu);
    EXPECT_FLOAT_EQ(source.EffectiveVolume(), 0.5f);

    mixer.ExposeVolume(music, "MusicVolume");
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -20.0f)); // a tenth of the amplitude
    // 0.5 * 10^(-20/20) = 0.05. The source plays into Menu, so the level of its parent Music
    // counts as well.
    EXPECT_NEAR(source.EffectiveVolume(), 0.05f, 1e-6f);
    EXPECT_FALSE(mixer.SetFloat("Nothing", 1.0f));
    // -80 dB is treated as full silence; the formula alone would leave 0.5 * 0.0001.
    mixer.SetFloat("MusicVolume", -80.0f);
    EXPECT_EQ(source.EffectiveVolume(), 0.0f);
    EXPECT_TRUE(mixer.ClearFloat("MusicVolume"));
    EXPECT_FLOAT_EQ(source.EffectiveVolume(), 0.5f);

    source.SetMute(true);
    EXPECT_EQ(source.EffectiveVolume(), 0.0f);
}
