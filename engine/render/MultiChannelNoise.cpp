#include "engine/render/MultiChannelNoise.h"

#include "engine/core/Mathf.h"
#include "engine/core/Quaternions.h"

namespace engine {

MultiChannelNoise::MultiChannelNoise() {
    // Distinct, repeatable seeds so two shaking cameras do not move in step.
    const auto id = static_cast<uint64_t>(GetInstanceID());
    seed = glm::vec2(static_cast<float>((id * 7919u) % 1009u) + 0.31f,
                     static_cast<float>((id * 104729u) % 997u) + 0.57f);
}

void MultiChannelNoise::SetProfile(NoiseProfile* value) {
    if (value != profile.Get()) noiseTime = 0.0;
    profile = value;
}

void MultiChannelNoise::Advance(float deltaTime) {
    if (profile && deltaTime > 0.0f) noiseTime += static_cast<double>(deltaTime) * frequencyGain;
}

float MultiChannelNoise::Channel(const std::vector<NoiseSetting>& octaves, int channel) const {
    float sum = 0.0f;
    for (size_t i = 0; i < octaves.size(); ++i) {
        const NoiseSetting& octave = octaves[i];
        // Each channel and octave reads its own row of the noise field.
        const float x = seed.x + static_cast<float>(i) * 17.13f;
        const float y = seed.y + static_cast<float>(channel) * 31.77f + static_cast<float>(i) * 5.29f;
        const float t = static_cast<float>(noiseTime * octave.frequency);
        // Relative to the field at time 0, so a fresh shake starts where the camera is.
        const float value = 2.0f * (Mathf::PerlinNoise(x + t, y) - Mathf::PerlinNoise(x, y));
        sum += Mathf::Clamp(value, -1.0f, 1.0f) * octave.amplitude;
    }
    return sum * amplitudeGain;
}

glm::vec3 MultiChannelNoise::PositionOffset() const {
    const NoiseProfile* p = profile.Get();
    if (!p) return glm::vec3(0.0f);
    return {Channel(p->position.x, 0), Channel(p->position.y, 1), Channel(p->position.z, 2)};
}

glm::quat MultiChannelNoise::RotationOffset() const {
    const NoiseProfile* p = profile.Get();
    if (!p) return Quaternions::Identity;
    return Quaternions::Euler(Channel(p->orientation.x, 3), Channel(p->orientation.y, 4),
                              Channel(p->orientation.z, 5));
}

} // namespace engine
