#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/ClipSynth.h"

namespace engine {

// Mixes what the engine's audio sources play into stereo 16-bit samples, one frame's worth at a time:
// every running voice (the main one and the one-shots, not paused) from where it stands in its clip, at
// its pitch, at the source's effective volume (times the one-shot's scale). Looping main voices wrap; the
// others fall silent at the clip's end. The sum is clipped to the 16-bit range.
class AudioMixdown {
public:
    // Interleaved left, right; seconds x the sample rate frames.
    std::vector<int16_t> Mix(double seconds);
    ClipSynth& Synth() { return synth; }

private:
    ClipSynth synth;
    double carry = 0.0; // fractions of a sample frame left over from earlier calls
};

} // namespace engine
