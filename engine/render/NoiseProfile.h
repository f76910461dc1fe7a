#pragma once

#include <vector>

#include "engine/core/NamedObject.h"

namespace engine {

// One octave of one noise channel.
struct NoiseSetting {
    float frequency = 1.0f; // cycles per second (before the frequency gain)
    float amplitude = 0.0f; // world units for position, degrees for orientation
};

// Three channels (x, y, z), each the sum of its octaves.
struct NoiseChannels {
    std::vector<NoiseSetting> x, y, z;
};

// The shape of a camera shake (an asset: register it with Resources or keep it owned elsewhere).
// Position offsets are in the camera's own axes; orientation offsets are pitch (x), yaw (y), roll (z).
class NoiseProfile : public NamedObject {
public:
    NoiseProfile() = default;
    explicit NoiseProfile(std::string name) : NamedObject(std::move(name)) {}

    NoiseChannels position;
    NoiseChannels orientation;
};

} // namespace engine
