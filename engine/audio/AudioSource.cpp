/*
 * Runs the playback state of one source: a main voice and a list of one-shots. Starting a voice
 * notes the current frame and signs the source in with the audio system, whose step then calls
 * Advance to move positions and end finished voices. No samples are touched here; a mixdown reads
 * the positions and the effective volume.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Float frame times add up to a hair under the clip length; this much short still counts as the end.
constexpr double kEndTolerance = 1e-6;

// A voice started now waits for the next frame's step; outside an engine there is no frame to wait for.
long CurrentFrame() {
    return Engine::Exists() ? Time::FrameCount() : 0;
}
} // namespace

void AudioSource::SetClip(AudioClip* value) {
    // Setting the same clip again leaves playback running. One-shots hold their own clip and are
    // not affected by a change.
    if (value == clip.Get()) return;
    clip = value;
    playing = false;
    paused = false;
    time = 0.0;
}

void AudioSource::SetVolume(float value) {
    volume = Mathf::Clamp01(value);
}

void AudioSource::SetPitch(float value) {
    pitch = std::clamp(value, -3.0f, 3.0f);
}

void AudioSource::SetTime(float seconds) {
    AudioClip* c = clip.Get();
    time = c ? std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(c->Length())) : 0.0;
}

bool AudioSource::CanPlay() const {
    // The game object is checked for before it is asked whether it is active.
    if (Enabled() && HasGameObject() && GetGameObject().ActiveInHierarchy()) return true;
    Log::Warning("AudioSource: cannot play while disabled or inactive", this);
    return false;
}

void AudioSource::Track() {
    // Without an engine there is no audio system to sign in with, and Advance has to be called
    // directly.
    if (Engine::Exists()) AudioSystem::Current().Track(*this);
}

void AudioSource::Play() {
    if (!clip || !CanPlay()) return;
    playing = true;
    paused = false;
    time = 0.0;
    startFrame = CurrentFrame();
    Track();
}

void AudioSource::PlayOneShot(AudioClip* shot, float volumeScale) {
    if (!shot) {
        Log::Warning("AudioSource: PlayOneShot without a clip", this);
        return;
    }
    if (!CanPlay()) return;
    Voice voice;
    voice.clip = shot;
    voice.volumeScale = volumeScale;
    voice.startFrame = CurrentFrame();
    oneShots.push_back(voice);
    Track();
}

void AudioSource::Pause() {
    // A stopped main voice must not become paused, so the flag follows playing.
    paused = playing;
    for (auto& v : oneShots)
        v.paused = true;
}

void AudioSource::UnPause() {
    paused = false;
    for (auto& v : oneShots)
        v.paused = false;
}

void AudioSource::Stop() {
    playing = false;
    paused = false;
    time = 0.0;
    oneShots.clear();
}

float AudioSource::EffectiveVolume() const {
    if (mute) return 0.0f;
    AudioMixerGroup* group = output.Get();
    // Volume 0.5 through a group chain at -20 dB (gain 0.1) gives 0.05.
    return volume * (group ? group->ChainGain() : 1.0f);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Advance(double seconds, long frame) {
    // A negative pitch counts as 0, so positions never run backwards.
    double step = seconds * std::max(0.0f, pitch);
    if (playing) {
        AudioClip* c = clip.Get();
        if (!c) {
            Stop();
        } else if (!paused && frame > startFrame) {
            double length = c->Length();
            time += step;
            if (time >= length - kEndTolerance) {
                if (loop) {
                    // In a 1 s loop, 0.98 plus a step of 0.05 wraps to 0.03, keeping the
                    // overshoot. The length check avoids fmod by zero for an empty clip.
                    time = length > 0.0 ? std::fmod(time, length) : 0.0;
                    // The remainder can itself land within the tolerance of the end; that counts
                    // as the start of the next round.
                    if (time >= length - kEndTolerance) time = 0.0;
                } else {
                    playing = false;
                    time = 0.0;
                }
            }
        }
    }
    // One-shots never loop: they are removed once they reach the end or their clip is gone, even
    // while paused.
    std::erase_if(oneShots, [&](Voice& v) {
        AudioClip* c = v.clip.Get();
        if (!c) return true;
        if (v.paused || frame <= v.startFrame) return false;
        v.time += step;
        return v.time >= c->Length() - kEndTolerance;
    });
}

} // namespace engine
