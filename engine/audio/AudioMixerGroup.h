#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/NamedObject.h"

namespace engine {

class AudioMixer;

// One bus of a mixer. Its volume is an attenuation in decibels (0 dB = unchanged, -80 dB = silent), driven
// by the mixer's snapshots unless an exposed parameter overrides it. Owned by its mixer.
class AudioMixerGroup : public NamedObject {
public:
    AudioMixerGroup(std::string name, AudioMixer& mixer, AudioMixerGroup* parent)
        : NamedObject(std::move(name)), mixer(&mixer), parent(parent) {}

    AudioMixer& Mixer() const { return *mixer; }
    // Null for the master group.
    AudioMixerGroup* Parent() const { return parent; }
    // "Master/Music/Menu": the names from the master group down.
    std::string Path() const { return parent ? parent->Path() + "/" + Name() : Name(); }

    // The volume in force: an exposed-parameter override when set, else the snapshot value.
    float VolumeDb() const { return overrideDb ? *overrideDb : snapshotDb; }
    // Linear gain of this group alone and of the chain up to the master group.
    float Gain() const { return DecibelsToGain(VolumeDb()); }
    float ChainGain() const { return parent ? Gain() * parent->ChainGain() : Gain(); }

    static float DecibelsToGain(float db) { return db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f); }

private:
    friend class AudioMixer;
    AudioMixer* mixer;
    AudioMixerGroup* parent;
    float snapshotDb = 0.0f;
    std::optional<float> overrideDb;
};

} // namespace engine
