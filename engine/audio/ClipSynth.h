#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;

// What a clip sounds like while the game has no recordings: a short generated sound chosen by the kind
// its name suggests.
enum class SoundKind { Click, Pop, Chime, Music, Tone };

// Generated mono samples for clips, at one sample rate, made once per clip name and length. Samples given
// with SetSamples (a recording read from a file) replace the generated ones of that name.
class ClipSynth {
public:
    static constexpr int sampleRate = 48000;

    // "ButtonTap", "...Click" -> Click; "PopupAppear", "...Pop" -> Pop; "Confetti", "...Win",
    // "...Complete", "...Coin", "...Chime" -> Chime; "Menu", "GamePlay", "...Music" or a clip of 4 s or
    // more -> Music; anything else -> Tone. Names match without regard to case.
    static SoundKind KindOf(std::string_view name, float lengthSeconds);
    // Samples in [-1, 1]; as long as the clip (the kind's own length when the clip has none).
    static std::vector<float> Generate(SoundKind kind, float lengthSeconds);

    const std::vector<float>& Samples(const AudioClip& clip);
    void SetSamples(const std::string& clipName, std::vector<float> samples);

private:
    std::map<std::string, std::vector<float>> overrides;
    std::map<std::pair<std::string, float>, std::vector<float>> generated;
};

} // namespace engine
