#pragma once

#include <string>

#include "engine/core/NamedObject.h"

namespace engine {

// A sound asset: only what playback needs to know about it. There is no sample data yet; sound output comes
// with the window.
class AudioClip : public NamedObject {
public:
    explicit AudioClip(std::string name = "AudioClip", float lengthSeconds = 0.0f, int frequency = 44100,
                       int channels = 2)
        : NamedObject(std::move(name)), length(lengthSeconds < 0.0f ? 0.0f : lengthSeconds),
          frequency(frequency), channels(channels) {}

    // Seconds at pitch 1.
    float Length() const { return length; }
    int Frequency() const { return frequency; }
    int Channels() const { return channels; }
    int Samples() const { return static_cast<int>(length * static_cast<float>(frequency)); }

private:
    float length;
    int frequency;
    int channels;
};

} // namespace engine
