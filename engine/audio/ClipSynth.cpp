/*
 * Supplies mono samples for clips that have no recording. Samples looks for samples set under the
 * clip's name first, then in the cache, and only then has KindOf pick a kind and Generate compute
 * the waveform. Results stay in maps, so a clip's sound is computed once per name and length.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

bool Contains(std::string_view name, std::string_view word) {
    // Only the name is lowered, so the words passed in must be lower case.
    auto it = std::search(name.begin(), name.end(), word.begin(), word.end(),
                          [](char a, char b) { return std::tolower((unsigned char)a) == b; });
    return it != name.end();
}

constexpr float twoPi = 6.2831853f;

} // namespace

SoundKind ClipSynth::KindOf(std::string_view name, float lengthSeconds) {
    // The tests run in order and the first match wins: "PopupMusic" is a Pop, and "Window" is a
    // Chime because it contains "win". The length matters only when no word matches.
    if (Contains(name, "tap") || Contains(name, "click")) return SoundKind::Click;
    if (Contains(name, "pop") || Contains(name, "appear")) return SoundKind::Pop;
    for (std::string_view w : {"confetti", "win", "complete", "coin", "chime"})
        if (Contains(name, w)) return SoundKind::Chime;
    for (std::string_view w : {"menu", "gameplay", "music"})
        if (Contains(name, w)) return SoundKind::Music;
    return lengthSeconds >= 4.0f ? SoundKind::Music : SoundKind::Tone;
}

std::vector<float> ClipSynth::Generate(SoundKind kind, float lengthSeconds) {
    // In the order of SoundKind, which indexes it; a new kind needs an entry here.
    const float natural[] = {0.04f, 0.12f, 0.8f, 8.0f, 0.2f};
    const float length = lengthSeconds > 0.0f ? lengthSeconds : natural[static_cast<int>(kind)];
    std::vector<float> out(static_cast<size_t>(length * sampleRate));
    // The fixed seed makes every generated click the same.
    uint32_t noise = 12345;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = float(i) / sampleRate;
        float v = 0.0f;
        switch (kind) {
        case SoundKind::Click:
            noise = noise * 1664525u + 1013904223u;
            // The upper 24 bits are scaled to the range from -1 up to 1, then fade out quickly.
            v = (float(noise >> 8) / float(1 << 24) * 2.0f - 1.0f) * std::exp(-t * 150.0f);
            break;
        case SoundKind::Pop: {
            // The frequency rises from 300 to 1200 over 0.12 s, with 750 halfway, and then holds.
            const float f = 300.0f + 900.0f * std::min(t / 0.12f, 1.0f);
            v = std::sin(twoPi * f * t) * std::exp(-t * 25.0f);
            break;
        }
        case SoundKind::Chime:
            // C, E and G struck one after the other.
            for (int n = 0; n < 3; ++n) {
                // Semitone offsets 0, 4 and 7 give about 523, 659 and 784 Hz, starting at 0, 0.08
                // and 0.16 s. Dividing by 12.0f keeps the exponent fractional.
                const float start = 0.08f * float(n), f = 523.25f * std::pow(2.0f, (n == 0   ? 0
                                                                                    : n == 1 ? 4
                                                                                             : 7) /
                                                                                       12.0f);
                if (t >= start) v += std::sin(twoPi * f * (t - start)) * std::exp(-(t - start) * 5.0f) / 3.0f;
            }
            break;
        case SoundKind::Music: {
            // A quiet arpeggio of half-second notes that loops without a click at any length.
            const float notes[4] = {220.0f, 277.18f, 329.63f, 277.18f};
            // Time within the current note: at t = 0.7 it is 0.2, in the second note. Each note
            // rises over 25 ms and then decays.
            const float step = std::fmod(t, 0.5f);
            const float f = notes[int(t / 0.5f) % 4];
            v = 0.4f * std::sin(twoPi * f * t) * std::min(step * 40.0f, 1.0f) * std::exp(-step * 3.0f);
            break;
        }
        case SoundKind::Tone:
            // The 5 ms rise avoids an abrupt start.
            v = std::sin(twoPi * 660.0f * t) * std::min(t * 200.0f, 1.0f) * std::exp(-t * 12.0f);
            break;
        }
        out[i] = std::clamp(v, -1.0f, 1.0f);
    }
    return out;
}

const std::vector<float>& ClipSynth::Samples(const AudioClip& clip) {
    // Samples that were set match by name alone, whatever the clip's length, and win even if a
    // sound was generated earlier.
    if (auto it = overrides.find(clip.Name()); it != overrides.end()) return it->second;
    const auto key = std::make_pair(clip.Name(), clip.Length());
    auto it = generated.find(key);
    if (it == generated.end())
        it = generated.emplace(key, Generate(KindOf(clip.Name(), clip.Length()), clip.Length())).first;
    // Map entries do not move when others are added, so the reference outlasts later lookups of
    // other clips.
    return it->second;
}

void ClipSynth::SetSamples(const std::string& clipName, std::vector<float> samples) {
    overrides[clipName] = std::move(samples);
}

} // namespace engine
