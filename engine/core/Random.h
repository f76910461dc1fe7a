#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The process-wide random source: xorshift128 (Marsaglia) over four 32-bit words.
//
// Seeding: InitState(seed) sets s0 = seed (as uint32), s1 = s0 * 1812433253 + 1,
// s2 = s1 * 1812433253 + 1, s3 = s2 * 1812433253 + 1 (all modulo 2^32). Until seeded the state is
// that of InitState(0).
//
// A raw draw: t = s0 ^ (s0 << 11); s0 = s1; s1 = s2; s2 = s3; s3 = s3 ^ (s3 >> 19) ^ t ^ (t >> 8);
// the draw is the new s3.
//
// Callers seed it and rely on the order of draws, so every call below states how many raw draws it
// uses; the count never depends on the arguments.
//
// Not thread safe, by design: main thread only.
class Random {
public:
    struct State {
        std::uint32_t s0, s1, s2, s3;
        bool operator==(const State&) const = default;
    };

    static void InitState(int seed);
    // A 64-bit seed: InitState of its low 32 bits, then s1 ^= its high 32 bits. Seeds below 2^32 give
    // the same draws as InitState; every seed gives its own state, never the all-zero one (s3 stays
    // s2 * 1812433253 + 1, so s2 and s3 are never both zero).
    static void InitState64(std::uint64_t seed);
    // Seeds from the wall clock and returns the seed used, so a run can be repeated with it.
    static int InitStateFromClock();
    // Restoring a state taken earlier replays the same draws. An all-zero state only ever draws 0.
    static State GetState();
    static void SetState(State state);

    // One raw draw.
    static std::uint32_t NextUInt();

    // Uniform in [min, maxExclusive): min + floor(draw * (maxExclusive - min) / 2^32). One draw;
    // when maxExclusive <= min the draw is still made and min is returned.
    static int Range(int min, int maxExclusive);
    // Uniform in [min, maxInclusive], both ends reachable: min + (max - min) * Value(). One draw.
    // The bounds may come in either order; equal bounds give that value.
    static float Range(float min, float maxInclusive);
    // Uniform in [0, 1], both ends included: the draw's top 23 bits / (2^23 - 1). One draw.
    static float Value();

    // Uniform over the disc of radius 1: angle = 2 pi Value(), then radius = sqrt(Value()).
    // Two draws, in that order.
    static glm::vec2 InsideUnitCircle();
    // Uniform over the sphere's surface: z = 2 Value() - 1, then angle = 2 pi Value();
    // (sqrt(1 - z^2) cos angle, sqrt(1 - z^2) sin angle, z). Two draws, in that order.
    static glm::vec3 OnUnitSphere();
    // Uniform over the ball of radius 1: OnUnitSphere() (two draws), then radius = cbrt(Value()).
    // Three draws.
    static glm::vec3 InsideUnitSphere();
    // Uniform over all rotations (Shoemake): u1, u2, u3 = three Value() draws in that order;
    // x = sqrt(1-u1) sin(2 pi u2), y = sqrt(1-u1) cos(2 pi u2), z = sqrt(u1) sin(2 pi u3),
    // w = sqrt(u1) cos(2 pi u3). Three draws.
    static glm::quat Rotation();
};

} // namespace engine
