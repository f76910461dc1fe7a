#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/NamedObject.h"

namespace engine {

class AudioMixer;
class AudioMixerGroup;

// A stored set of group volumes of one mixer. Groups the snapshot names no volume for sit at 0 dB in it.
// Owned by its mixer.
class AudioMixerSnapshot : public NamedObject {
public:
    AudioMixerSnapshot(std::string name, AudioMixer& mixer) : NamedObject(std::move(name)), mixer(&mixer) {}

    AudioMixer& Mixer() const { return *mixer; }

    void SetGroupVolume(const AudioMixerGroup& group, float volumeDb) { volumes[&group] = volumeDb; }
    float GroupVolume(const AudioMixerGroup& group) const {
        auto it = volumes.find(&group);
        return it == volumes.end() ? 0.0f : it->second;
    }

    // Moves the mixer's group volumes from where they are now to this snapshot's, linearly in decibels over
    // the given real seconds (0 or less: at once). See AudioMixer::TransitionToSnapshot.
    void TransitionTo(float seconds);

private:
    AudioMixer* mixer;
    std::unordered_map<const AudioMixerGroup*, float> volumes;
};

} // namespace engine
