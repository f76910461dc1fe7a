#pragma once

#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/PhaseHook.h"

namespace engine {

// Steps audio playback and mixer transitions of one engine once per frame, in the routines phase (after
// routines and task continuations, before tweens), by the unscaled frame time. Sources and mixers sign in
// when they start something and drop out once they have nothing running or are destroyed.
class AudioSystem : public EngineSubsystem {
public:
    AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem& Current();

    void Track(AudioSource& source);
    void Track(AudioMixer& mixer);
    void Step(double seconds, long frame);

    // Sources with a voice running (paused ones included), for tools and tests.
    int ActiveSourceCount() const;
    // The sources signed in that are still alive, for the sound output.
    std::vector<AudioSource*> Sources() const;

private:
    PhaseHook hook;
    std::vector<Ref<AudioSource>> sources;
    std::vector<Ref<AudioMixer>> mixers;
};

} // namespace engine
