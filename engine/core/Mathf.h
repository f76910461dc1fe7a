#pragma once

#include <limits>

namespace engine {

// Scalar helpers with the conventions the game's numbers were tuned for: angles in degrees, interpolation
// clamped unless the name says Unclamped, rounding half to even.
class Mathf {
public:
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    // 180 / pi rounded to the nearest float (computing it from PI in float lands one step below).
    static constexpr float Rad2Deg = 57.29578f;
    // The smallest positive (denormal) float, not the machine epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);

    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    static float MoveTowards(float current, float target, float maxDelta);
    // Like MoveTowards, but goes the shorter way round the circle.
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Interpolates the shorter way round the circle; t is clamped.
    static float LerpAngle(float a, float b, float t);
    // Shortest signed difference target - current, in (-180, 180].
    static float DeltaAngle(float current, float target);

    // Critically damped spring towards target that never passes it. smoothTime is roughly the time to
    // reach the target; speed is limited to maxSpeed. A deltaTime of 0 or less leaves everything as is.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    // As above with unlimited speed. The last argument is the frame time, not a speed limit.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
    // Interpolates from -> to with t clamped and eased in and out (3t^2 - 2t^3).
    static float SmoothStep(float from, float to, float t);

    // t wrapped into [0, length): t - floor(t / length) * length.
    static float Repeat(float t, float length);
    // t bouncing between 0 and length.
    static float PingPong(float t, float length);

    // Equal up to a relative tolerance of 1e-6, or a few denormals near zero.
    static bool Approximately(float a, float b);
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float f);

    // Ties round to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static float Round(float f);
    static float Floor(float f);
    static float Ceil(float f);
    // Saturate at the int range; NaN gives 0.
    static int RoundToInt(float f);
    static int FloorToInt(float f);
    static int CeilToInt(float f);

    // Smooth deterministic 2D gradient noise in [0, 1]; 0.5 on every integer lattice point.
    static float PerlinNoise(float x, float y);
};

} // namespace engine
