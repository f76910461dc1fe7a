/*
 * Turns one process-wide state into integers, floats, points and rotations. Seeding or SetState
 * replaces the whole state, and NextUInt is the one step that advances it. The integer Range uses
 * the raw draw, while the float results go through Value. The shape methods keep each draw in its
 * own statement, because changing the order would change the results for a given seed.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Unsigned arithmetic wraps by definition, so overflow here is intended. Seed 0 gives s0 = 0, s1 =
// 1 and s2 = 1812433254, so even that seed avoids the all-zero state.
constexpr Random::State Seeded(int seed) {
    Random::State s{};
    s.s0 = static_cast<std::uint32_t>(seed);
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
    return s;
}

// Constant-initialised, so draws made during static start-up already see it.
constinit Random::State state = Seeded(0);

constexpr float TwoPi = glm::two_pi<float>();

} // namespace

void Random::InitState(int seed) {
    state = Seeded(seed);
}

void Random::InitState64(std::uint64_t seed) {
    state = Seeded(static_cast<int>(static_cast<std::uint32_t>(seed)));
    state.s1 ^= static_cast<std::uint32_t>(seed >> 32);
}

int Random::InitStateFromClock() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto ticks =
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
    // Folds the high half of the tick count into the low half. The seed may come out negative;
    // InitState accepts it and reproduces the run.
    int seed = static_cast<int>(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
    InitState(seed);
    return seed;
}

Random::State Random::GetState() {
    return state;
}

void Random::SetState(State value) {
    state = value;
}

std::uint32_t Random::NextUInt() {
    // Taken before the words shift down, because the next line overwrites s0.
    std::uint32_t t = state.s0 ^ (state.s0 << 11);
    state.s0 = state.s1;
    state.s1 = state.s2;
    state.s2 = state.s3;
    state.s3 = state.s3 ^ (state.s3 >> 19) ^ t ^ (t >> 8);
    return state.s3;
}

int Random::Range(int min, int maxExclusive) {
    // Drawn before the bounds check, so an empty range still advances the sequence.
    std::uint32_t draw = NextUInt();
    if (maxExclusive <= min) return min;
    // The span fits in 32 bits even for the widest int range; multiply-shift keeps the high bits.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // With min 10 and maxExclusive 20, a draw of 2^31 gives offset 5 and returns 15; the largest
    // draw gives offset 9, so 20 is never reached.
    auto offset = static_cast<std::int64_t>((static_cast<std::uint64_t>(draw) * span) >> 32);
    return static_cast<int>(min + offset);
}

float Random::Range(float min, float maxInclusive) {
    float t = Value();
    if (t >= 1.0f) return maxInclusive;
    // Double arithmetic keeps the width finite where a float would overflow, as from -3e38 to
    // 3e38.
    double r = static_cast<double>(min) + (static_cast<double>(maxInclusive) - min) * t;
    // Rounding to float must not step outside the bounds.
    return std::clamp(static_cast<float>(r), std::min(min, maxInclusive), std::max(min, maxInclusive));
}

float Random::Value() {
    // The 23 bits left convert to float exactly, and the largest, 8388607, divides to exactly 1.
    return static_cast<float>(NextUInt() >> 9) / 8388607.0f;
}

glm::vec2 Random::InsideUnitCircle() {
    float angle = TwoPi * Value();
    // Area grows with the square of the radius, so the root evens out the density: a Value of 0.25
    // gives radius 0.5, which encloses a quarter of the disc.
    float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

glm::vec3 Random::OnUnitSphere() {
    // Bands of equal height on a sphere have equal area, so a uniform z spreads points evenly.
    float z = 2.0f * Value() - 1.0f;
    float angle = TwoPi * Value();
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

glm::vec3 Random::InsideUnitSphere() {
    glm::vec3 direction = OnUnitSphere();
    // Volume grows with the cube of the radius: a Value of 0.125 gives radius 0.5.
    return direction * std::cbrt(Value());
}

glm::quat Random::Rotation() {
    // Separate statements fix the draw order; calls placed among the constructor's arguments could
    // be evaluated in any order.
    float u1 = Value();
    float u2 = Value();
    float u3 = Value();
    float a = std::sqrt(1.0f - u1);
    float b = std::sqrt(u1);
    // glm::quat takes w first.
    return glm::normalize(glm::quat(b * std::cos(TwoPi * u3), a * std::sin(TwoPi * u2),
                                    a * std::cos(TwoPi * u2), b * std::sin(TwoPi * u3)));
}

} // namespace engine
