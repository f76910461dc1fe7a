#pragma once

#include <cstdint>

#include "engine/audio/AudioMixdown.h"

namespace engine {

// Plays the engine's audio through SDL2's default audio device: each frame the mixdown of that frame's
// time is queued. The queue is held to a fraction of a second, so a stall drops sound rather than
// letting it lag behind the game.
class SoundOutput {
public:
    // Without an audio device it stays silent (IsOpen false, one warning line).
    SoundOutput();
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    bool IsOpen() const { return device != 0; }
    void Step(double seconds);
    AudioMixdown& Mixdown() { return mixdown; }

private:
    uint32_t device = 0;
    AudioMixdown mixdown;
};

} // namespace engine
