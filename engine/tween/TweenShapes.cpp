/*
 * Turns eased progress into vec3 offsets: a punch is computed on the fly as a shrinking sine,
 * while a shake draws its random points once in the constructor and later only interpolates
 * between them. The factory functions wrap these objects in a std::function, so evaluating a shape
 * draws nothing and repeats the same offset for the same progress.
 */
#include "engine/tween/TweenShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternions.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

// Keeps only the axes that shake and makes it unit length; falls back when nothing is left.
glm::vec3 OnShakingAxes(const glm::vec3& direction, const glm::vec3& mask, const glm::vec3& fallback) {
    const glm::vec3 v = direction * mask;
    const float length = glm::length(v);
    // A direction lying almost wholly on masked-out axes has no usable length to divide by.
    if (length < 1e-6f) return fallback;
    return v / length;
}

// Any unit vector at right angles to v.
glm::vec3 Perpendicular(const glm::vec3& v) {
    // Crossing a unit v near the x axis with x would give almost zero, so y takes over there.
    const glm::vec3 other = std::abs(v.x) < 0.9f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::normalize(glm::cross(v, other));
}

} // namespace

// Ten swings per second over 0.5 s give 1 + 5 = 6. Negative inputs count as 0, so swings is at
// least 1 and can be divided by.
PunchOffset::PunchOffset(const glm::vec3& punch, float duration, int vibrato, float elasticity)
    : punch(punch),
      swings(1 + std::max(0, static_cast<int>(std::lround(static_cast<double>(std::max(0, vibrato)) *
                                                          std::max(0.0f, duration))))),
      far(std::clamp(elasticity, 0.0f, 1.0f)) {}

glm::vec3 PunchOffset::operator()(float progress) const {
    if (progress <= 0.0f || progress >= 1.0f) return glm::vec3(0.0f);
    // With 4 swings, progress 0.375 gives x = 1.5: swing 1, u = 0.5, size 0.75 and the sine at its
    // peak, so the result is punch * -0.75 * far.
    const float x = progress * static_cast<float>(swings);
    const int swing = std::min(static_cast<int>(x), swings - 1);
    const float u = x - static_cast<float>(swing);
    const float size = 1.0f - static_cast<float>(swing) / static_cast<float>(swings);
    const float side = swing % 2 == 0 ? 1.0f : -far;
    return punch * (size * side * std::sin(Mathf::PI * u));
}

ShakeOffset::ShakeOffset(const glm::vec3& strength, float duration, int vibrato, float randomness,
                         bool fadeOut) {
    const int shakes = std::max(1, static_cast<int>(std::lround(static_cast<double>(std::max(0, vibrato)) *
                                                                std::max(0.0f, duration))));
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    const glm::vec3 mask(strength.x != 0.0f ? 1.0f : 0.0f, strength.y != 0.0f ? 1.0f : 0.0f,
                         strength.z != 0.0f ? 1.0f : 0.0f);
    const glm::vec3 firstAxis = mask.x > 0   ? glm::vec3(1, 0, 0)
                                : mask.y > 0 ? glm::vec3(0, 1, 0)
                                             : glm::vec3(0, 0, 1);

    points.reserve(static_cast<size_t>(shakes) + 2);
    points.push_back(glm::vec3(0.0f));
    glm::vec3 direction = OnShakingAxes(Random::OnUnitSphere(), mask, firstAxis);
    for (int i = 0; i < shakes; ++i) {
        if (i > 0) {
            // The tilt away from back is at most spread, and the second angle picks which way it
            // leans. Separate statements fix the order of the draws, which seeded runs rely on.
            const float turn = Random::Range(-spread, spread);
            const float about = Random::Range(0.0f, 360.0f);
            const glm::vec3 back = -direction;
            const glm::vec3 axis =
                Quaternions::Rotate(Quaternions::AngleAxis(about, back), Perpendicular(back));
            direction =
                OnShakingAxes(Quaternions::Rotate(Quaternions::AngleAxis(turn, axis), back), mask, back);
        }
        // Five fading shakes get sizes 1, 0.8, 0.6, 0.4 and 0.2.
        const float size = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(shakes) : 1.0f;
        points.push_back(direction * strength * size);
    }
    points.push_back(glm::vec3(0.0f));
}

glm::vec3 ShakeOffset::operator()(float progress) const {
    if (progress <= 0.0f || progress >= 1.0f) return glm::vec3(0.0f);
    // Five shakes make 7 points and 6 segments, so progress 0.25 gives x = 1.5, halfway from
    // points[1] to points[2]. The cap below keeps segment + 1 a valid index.
    const int segments = static_cast<int>(points.size()) - 1;
    const float x = progress * static_cast<float>(segments);
    const int segment = std::min(static_cast<int>(x), segments - 1);
    const float u = x - static_cast<float>(segment);
    return points[segment] * (1.0f - u) + points[segment + 1] * u;
}

std::function<glm::vec3(float)> TweenShapes::Punch(const glm::vec3& punch, float duration, int vibrato,
                                                   float elasticity) {
    return PunchOffset(punch, duration, vibrato, elasticity);
}

std::function<glm::vec3(float)> TweenShapes::Shake(const glm::vec3& strength, float duration, int vibrato,
                                                   float randomness, bool fadeOut) {
    return ShakeOffset(strength, duration, vibrato, randomness, fadeOut);
}

} // namespace engine
