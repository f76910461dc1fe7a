#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// The punch of TweenShapes::Punch as a value: the offset at a given progress.
class PunchOffset {
public:
    PunchOffset(const glm::vec3& punch, float duration, int vibrato, float elasticity);
    glm::vec3 operator()(float progress) const;

private:
    glm::vec3 punch;
    int swings;
    float far;
};

// The shake of TweenShapes::Shake as a value; its directions are drawn as it is made.
class ShakeOffset {
public:
    ShakeOffset(const glm::vec3& strength, float duration, int vibrato, float randomness, bool fadeOut);
    glm::vec3 operator()(float progress) const;

private:
    std::vector<glm::vec3> points; // rest, each shake, rest again
};

// Offsets for punches and shakes as functions of the tween's eased progress (0 to 1). Both are zero at 0
// and at 1, so the tweened value ends where it started. Shortcuts add the offset to the start value (or
// turn by it, for rotations) through TweenManager::Shaped; any vector property can reuse them.
class TweenShapes {
public:
    // A push by `punch` that springs back. vibrato: swings back and forth per second of the punch (0 gives
    // a single bump out and back); each swing is smaller than the one before, and a swing to the far side
    // reaches `elasticity` (0 to 1) of the near one (0: it never passes the start).
    static std::function<glm::vec3(float)> Punch(const glm::vec3& punch, float duration, int vibrato,
                                                 float elasticity);
    // A random shake of up to `strength` per axis (axes with 0 stay still). vibrato: shakes per second (at
    // least one); randomness (0 to 180 degrees): how far each shake's direction may turn away from the
    // opposite of the one before; fadeOut: the shakes shrink to nothing by the end. The directions are drawn
    // from engine::Random now (2 draws per shake), so a seeded run repeats them.
    static std::function<glm::vec3(float)> Shake(const glm::vec3& strength, float duration, int vibrato,
                                                 float randomness, bool fadeOut);
};

} // namespace engine
