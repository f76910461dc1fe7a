#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Plays clips as state only (no sound output yet): what plays, where in it, and how loud it would be.
//
// Voices. The source has one main voice (Play: its clip from the start) and any number of one-shot voices
// (PlayOneShot), each of which runs its own clip once, overlapping the others, and ends after that clip's
// length. IsPlaying() and Time() describe the main voice only; OneShotCount() the others. Stop ends every
// voice; Pause and UnPause hold and resume every voice.
//
// Time. Playback advances by the unscaled frame time x pitch: sound does not slow down with the game's time
// scale. The audio system steps every playing source once per frame in the routines phase, starting with
// the frame after the call that started the voice; so a one-second clip played before frame 1 reads
// Time() 0.5 after 30 frames at 60 frames per second and has ended after 60. A non-looping main voice that
// reaches its clip's length stops and its time goes back to 0; a looping one wraps round. A pitch of 0 or
// below holds the playback where it is.
//
// Life cycle. A source plays only while it is enabled and its object is active: Play on a disabled
// source logs a warning and does nothing. Disabling the source (or its object) stops it; enabling it plays
// the clip when play-on-awake is set. A destroyed clip ends the voices that play it.
class AudioSource : public Behaviour {
public:
    struct Voice {
        Ref<AudioClip> clip;
        float volumeScale = 1.0f;
        double time = 0.0;
        bool paused = false;
        long startFrame = 0;
    };

    AudioSource() = default;
    // A copy has the settings, not the voices.
    AudioSource(const AudioSource& other)
        : Behaviour(other), clip(other.clip), output(other.output), volume(other.volume), pitch(other.pitch),
          loop(other.loop), mute(other.mute), playOnAwake(other.playOnAwake) {}

    AudioClip* Clip() const { return clip.Get(); }
    // A different clip stops the main voice.
    void SetClip(AudioClip* value);
    float Volume() const { return volume; }
    void SetVolume(float value); // clamped to [0, 1]
    float Pitch() const { return pitch; }
    void SetPitch(float value); // clamped to [-3, 3]
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    bool Mute() const { return mute; }
    void SetMute(bool value) { mute = value; }
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }
    AudioMixerGroup* OutputAudioMixerGroup() const { return output.Get(); }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group) { output = group; }

    // The main voice runs and is not paused.
    bool IsPlaying() const { return playing && !paused; }
    bool IsPaused() const { return playing && paused; }
    // Seconds into the clip of the main voice; 0 when stopped or ended.
    float Time() const { return static_cast<float>(time); }
    // Clamped to [0, clip length]; no clip: 0.
    void SetTime(float seconds);

    // Starts the clip from the beginning (again, when it plays already). Nothing without a clip.
    void Play();
    // Plays the clip once on top of whatever plays; volumeScale multiplies the source's volume for it.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    void Stop();

    int OneShotCount() const { return static_cast<int>(oneShots.size()); }
    const std::vector<Voice>& OneShots() const { return oneShots; }
    // True while any voice runs, paused or not.
    bool HasVoices() const { return playing || !oneShots.empty(); }

    // What a listener would hear at full scale: 0 when muted, else volume x the output group chain's gain.
    float EffectiveVolume() const;

    void OnEnable() override;
    void OnDisable() override;

    // Moves the voices on by seconds of real time (x pitch); voices started in `frame` wait for the next.
    void Advance(double seconds, long frame);

private:
    bool CanPlay() const;
    void Track();

    Ref<AudioClip> clip;
    Ref<AudioMixerGroup> output;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;

    bool playing = false;
    bool paused = false;
    double time = 0.0;
    long startFrame = 0;
    std::vector<Voice> oneShots;
};

} // namespace engine
