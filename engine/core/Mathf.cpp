/*
 * Stateless scalar math: clamping, interpolation, angles, rounding and gradient noise. The angle
 * functions first wrap a difference with Repeat and then pick the shorter way round. Conversions
 * to int go through SaturateToInt, and the noise hashes the four corners of a cell and blends
 * their gradients.
 */
#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Casting a float outside the int range is undefined, hence the checks first. 2147483647.0f is
// really 2147483648 as a float, so >= catches the first value that does not fit; the float just
// below it, 2147483520, converts exactly.
int SaturateToInt(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

// Hash of a lattice point; replaces the classic permutation table so the noise does not repeat every 256
// units and negative coordinates need no special care.
uint32_t LatticeHash(int32_t x, int32_t y) {
    // Unsigned so that overflow wraps. The shifts below carry high bits down into the low ones,
    // which matters because Gradient looks only at the lowest three.
    uint32_t h = static_cast<uint32_t>(x) * 0x27d4eb2du ^ static_cast<uint32_t>(y) * 0x165667b1u;
    h ^= h >> 15;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}

// Dot product of one of eight unit gradients with the offset from its lattice point.
float Gradient(uint32_t hash, float dx, float dy) {
    // 1/sqrt(2), which brings the diagonal gradients to unit length like the axis ones.
    constexpr float d = 0.70710678f;
    switch (hash & 7u) {
    case 0:
        return dx;
    case 1:
        return -dx;
    case 2:
        return dy;
    case 3:
        return -dy;
    case 4:
        return (dx + dy) * d;
    case 5:
        return (dx - dy) * d;
    case 6:
        return (-dx + dy) * d;
    default:
        return (-dx - dy) * d;
    }
}

// 6t^5 - 15t^4 + 10t^3: 0, 0.5 and 1 map to themselves. Its first and second derivatives are zero
// at both ends, so neighbouring noise cells join without a visible crease.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

} // namespace

// NaN fails both comparisons and comes back unchanged.
float Mathf::Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Mathf::Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Mathf::Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Mathf::Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float Mathf::LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float Mathf::InverseLerp(float a, float b, float value) {
    // Avoids 0/0. The ends may be in falling order: InverseLerp(10, 0, 2) is -8 / -10 = 0.8.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Lands exactly on the target instead of stepping past it: from 8 towards 10 by 3 gives 10. A
    // negative maxDelta never gets here and moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// The result is not wrapped: from 350 towards 10 the delta is 20, so a step of 15 gives 365, while
// a step of 30 returns the target, 10, as given.
float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// Not wrapped either: halfway from 350 to 10 is 360.
float Mathf::LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

float Mathf::DeltaAngle(float current, float target) {
    // From 350 to 10, -340 wraps to 20. From 10 to 350, 340 is more than half a turn and becomes
    // -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Written as a negation so that a NaN deltaTime returns here too.
    if (!(deltaTime > 0.0f)) return current;
    // Keeps the division for omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    // Critically damped spring, integrated with a Taylor approximation of exp(-omega * dt).
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    // Speed is limited by shortening the gap the spring sees. The target is then moved to match,
    // which is why the original one is kept for the overshoot test.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // The approximation can step past the target; stop on it instead.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        // Rising, both tests are true once the output is past the target; falling, both are false
        // once it has reached or passed it. Clearing the velocity keeps the next call from
        // carrying on beyond.
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // An infinite speed makes the allowed change infinite, so the clamp leaves the gap alone.
    return SmoothDamp(current, target, velocity, smoothTime, Infinity, deltaTime);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

float Mathf::Repeat(float t, float length) {
    // Rounding can land exactly on length for tiny negative t; keep the result inside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    // A full bounce is twice the length: with length 3, t = 4 stays 4 and gives 3 - |4 - 3| = 2.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

bool Mathf::Approximately(float a, float b) {
    // The small absolute term is what makes two zeros equal, since the comparison is strict.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

float Mathf::Round(float f) {
    float r = std::round(f);
    // std::round takes ties away from zero. Halving first turns a tie into a non-tie: 2.5 becomes
    // 1.25, rounds to 1 and doubles to 2; 3.5 becomes 1.75, then 2, then 4.
    if (std::fabs(f - std::trunc(f)) == 0.5f) r = 2.0f * std::round(f * 0.5f);
    return r;
}

float Mathf::Floor(float f) {
    return std::floor(f);
}

float Mathf::Ceil(float f) {
    return std::ceil(f);
}

int Mathf::RoundToInt(float f) {
    return SaturateToInt(Round(f));
}

int Mathf::FloorToInt(float f) {
    return SaturateToInt(std::floor(f));
}

int Mathf::CeilToInt(float f) {
    return SaturateToInt(std::ceil(f));
}

float Mathf::PerlinNoise(float x, float y) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int32_t ix = SaturateToInt(fx);
    const int32_t iy = SaturateToInt(fy);
    // Position inside the cell, from 0 up to 1. Each corner below gets the offset from itself,
    // hence the minus 1 on the far sides.
    const float dx = x - fx;
    const float dy = y - fy;
    const float n00 = Gradient(LatticeHash(ix, iy), dx, dy);
    const float n10 = Gradient(LatticeHash(ix + 1, iy), dx - 1.0f, dy);
    const float n01 = Gradient(LatticeHash(ix, iy + 1), dx, dy - 1.0f);
    const float n11 = Gradient(LatticeHash(ix + 1, iy + 1), dx - 1.0f, dy - 1.0f);
    const float u = Fade(dx);
    const float v = Fade(dy);
    // Blends along x on both edges, then along y. On a lattice point the offset and both weights
    // are 0, so n is 0 and the result 0.5.
    const float n = LerpUnclamped(LerpUnclamped(n00, n10, u), LerpUnclamped(n01, n11, u), v);
    // With unit gradients the raw value stays within +-sqrt(1/2).
    return Clamp01(0.5f + n * 0.70710678f);
}

} // namespace engine
