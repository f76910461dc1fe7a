#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/render/NoiseProfile.h"
#include "engine/scene/Component.h"

namespace engine {

// Camera shake for the VirtualCamera on the same object, from a NoiseProfile, smooth gradient noise
// (Mathf::PerlinNoise) per channel and octave. Every channel starts at 0 when a profile is set and
// wanders within about ±amplitude × amplitude gain. Noise time runs at frequency gain × the rig's frame
// time, so a frequency gain of 0 freezes the shake where it is and an amplitude gain of 0 removes it.
// Without a profile there is no shake.
class MultiChannelNoise : public Component {
public:
    MultiChannelNoise();

    NoiseProfile* Profile() const { return profile.Get(); }
    // A different profile restarts the noise time.
    void SetProfile(NoiseProfile* value);
    float AmplitudeGain() const { return amplitudeGain; }
    void SetAmplitudeGain(float value) { amplitudeGain = value; }
    float FrequencyGain() const { return frequencyGain; }
    void SetFrequencyGain(float value) { frequencyGain = value; }

    // The rig phase: advances the noise time.
    void Advance(float deltaTime);
    // This frame's offsets: position in the camera's axes, rotation to apply after the aim.
    glm::vec3 PositionOffset() const;
    glm::quat RotationOffset() const;
    double NoiseTime() const { return noiseTime; }

private:
    float Channel(const std::vector<NoiseSetting>& octaves, int channel) const;

    Ref<NoiseProfile> profile;
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;
    double noiseTime = 0.0;
    glm::vec2 seed{0.0f};
};

} // namespace engine
