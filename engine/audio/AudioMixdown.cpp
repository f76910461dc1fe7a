/*
 * Turns the state of the tracked audio sources into sound. Mix asks the audio system for its
 * sources, fetches samples for their clips from the synth, and adds them into one mono sum that
 * becomes both stereo channels. It reads voice positions without moving them, so playback must be
 * stepped elsewhere between calls.
 */
#include "engine/audio/AudioMixdown.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Engine.h"

namespace engine {

std::vector<int16_t> AudioMixdown::Mix(double seconds) {
    // At 1/144 s a call wants 333.33 frames: two calls give 333 and the third 334, since the
    // carried thirds add up to a whole frame.
    const double wanted = std::max(seconds, 0.0) * ClipSynth::sampleRate + carry;
    // A hair over, so that sums of frame times like 144 x 1/144 s give whole seconds of samples.
    const size_t frames = static_cast<size_t>(wanted + 1e-6);
    carry = wanted - double(frames);
    std::vector<float> sum(frames, 0.0f);
    auto* system = Engine::Find<AudioSystem>();
    auto add = [&](const AudioClip& clip, double time, float pitch, float volume, bool loop) {
        if (volume <= 0.0f || pitch <= 0.0f) return;
        const std::vector<float>& samples = synth.Samples(clip);
        if (samples.empty()) return;
        const double rate = ClipSynth::sampleRate;
        for (size_t i = 0; i < frames; ++i) {
            // Position in samples: time 0.5 at pitch 2 puts output frame 100 at sample 24200. The
            // fraction is dropped, without interpolation.
            double at = (time + double(i) * pitch / rate) * rate;
            if (loop) at = std::fmod(at, double(samples.size()));
            if (at >= double(samples.size())) break;
            sum[i] += samples[static_cast<size_t>(at)] * volume;
        }
    };
    if (system) {
        for (AudioSource* source : system->Sources()) {
            if (!source->IsActiveAndEnabled()) continue;
            const float volume = source->EffectiveVolume();
            if (source->IsPlaying() && source->Clip())
                add(*source->Clip(), source->Time(), source->Pitch(), volume, source->Loop());
            for (const AudioSource::Voice& voice : source->OneShots())
                if (!voice.paused && voice.clip.Get())
                    add(*voice.clip.Get(), voice.time, source->Pitch(), volume * voice.volumeScale, false);
        }
    }
    std::vector<int16_t> out(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        // Clamping before scaling keeps loud sums from overflowing: 1.5 becomes 32767.
        const auto v = static_cast<int16_t>(std::lround(std::clamp(sum[i], -1.0f, 1.0f) * 32767.0f));
        out[2 * i] = out[2 * i + 1] = v;
    }
    return out;
}

} // namespace engine
