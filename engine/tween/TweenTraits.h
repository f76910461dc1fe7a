#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <variant>

#include "engine/core/Color.h"
#include "engine/core/Quaternions.h"

namespace engine {

// How a tweenable type interpolates. Specialise it to tween another type through To():
//   Lerp(a, b, t)        unclamped, exact at t = 0 and t = 1 (t may leave [0, 1] with Back/Elastic eases)
//   Add(a, b), Sub(a, b) relative end values (end = start + value) and incremental loops
//   Repeat(a, change, n) a + n * change, for incremental loops
//   Magnitude(change)    distance travelled, for speed-based tweens
//   Snap(v)              rounded to whole units, for snapping
template <class T>
struct TweenTraits;

namespace detail {
template <class V>
V LerpExact(const V& a, const V& b, float t) {
    return a * (1.0f - t) + b * t;
}
} // namespace detail

template <>
struct TweenTraits<float> {
    static float Lerp(float a, float b, float t) { return detail::LerpExact(a, b, t); }
    static float Add(float a, float b) { return a + b; }
    static float Sub(float a, float b) { return a - b; }
    static float Repeat(float a, float change, float n) { return a + change * n; }
    static float Magnitude(float change) { return std::abs(change); }
    static float Snap(float v) { return std::round(v); }
};

// Whole numbers round to the nearest step (halves away from zero).
template <>
struct TweenTraits<int> {
    static int Lerp(int a, int b, float t) {
        return a + static_cast<int>(std::lround(static_cast<double>(b - a) * static_cast<double>(t)));
    }
    static int Add(int a, int b) { return a + b; }
    static int Sub(int a, int b) { return a - b; }
    static int Repeat(int a, int change, float n) {
        return a + static_cast<int>(std::lround(static_cast<double>(change) * static_cast<double>(n)));
    }
    static float Magnitude(int change) { return static_cast<float>(std::abs(change)); }
    static int Snap(int v) { return v; }
};

template <int N>
struct VectorTweenTraits {
    using V = glm::vec<N, float, glm::defaultp>;
    static V Lerp(const V& a, const V& b, float t) { return detail::LerpExact(a, b, t); }
    static V Add(const V& a, const V& b) { return a + b; }
    static V Sub(const V& a, const V& b) { return a - b; }
    static V Repeat(const V& a, const V& change, float n) { return a + change * n; }
    static float Magnitude(const V& change) { return glm::length(change); }
    static V Snap(const V& v) { return glm::round(v); }
};
template <>
struct TweenTraits<glm::vec2> : VectorTweenTraits<2> {};
template <>
struct TweenTraits<glm::vec3> : VectorTweenTraits<3> {};
template <>
struct TweenTraits<glm::vec4> : VectorTweenTraits<4> {};

template <>
struct TweenTraits<Color> {
    static Color Lerp(const Color& a, const Color& b, float t) { return a * (1.0f - t) + b * t; }
    static Color Add(const Color& a, const Color& b) { return a + b; }
    static Color Sub(const Color& a, const Color& b) { return a - b; }
    static Color Repeat(const Color& a, const Color& change, float n) { return a + change * n; }
    static float Magnitude(const Color& c) { return glm::length(c.ToVec4()); }
    static Color Snap(const Color& c) { return c; }
};

// Rotations take the shortest way. "Relative" composes: end = start * value; the change is the rotation
// from start to end, and the magnitude is its angle in degrees.
template <>
struct TweenTraits<glm::quat> {
    static glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
        if (t <= 0.0f) return a;
        if (t == 1.0f) return b;
        return Quaternions::SlerpUnclamped(a, b, t);
    }
    static glm::quat Add(const glm::quat& a, const glm::quat& b) { return a * b; }
    static glm::quat Sub(const glm::quat& a, const glm::quat& b) { return Quaternions::Inverse(b) * a; }
    static glm::quat Repeat(const glm::quat& a, const glm::quat& change, float n) {
        float degrees = 0.0f;
        glm::vec3 axis(1.0f, 0.0f, 0.0f);
        Quaternions::ToAngleAxis(change, degrees, axis);
        return a * Quaternions::AngleAxis(degrees * n, axis);
    }
    static float Magnitude(const glm::quat& change) {
        return Quaternions::Angle(Quaternions::Identity, change);
    }
    static glm::quat Snap(const glm::quat& q) { return q; }
};

// A start value handed to From(value): converted to the tween's own type where that makes sense.
using TweenValue = std::variant<float, int, glm::vec2, glm::vec3, glm::vec4, glm::quat, Color>;

namespace detail {
// False when the value cannot stand for a T (the caller logs the mismatch).
template <class T>
bool ConvertTweenValue(const TweenValue& value, T& out) {
    if (const T* same = std::get_if<T>(&value)) {
        out = *same;
        return true;
    }
    const float* f = std::get_if<float>(&value);
    const int* i = std::get_if<int>(&value);
    if constexpr (std::is_same_v<T, float>) {
        if (i) return out = static_cast<float>(*i), true;
    } else if constexpr (std::is_same_v<T, int>) {
        if (f) return out = static_cast<int>(std::lround(*f)), true;
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                         std::is_same_v<T, glm::vec4>) {
        // A single number is a uniform vector (a uniform scale).
        if (f) return out = T(*f), true;
        if (i) return out = T(static_cast<float>(*i)), true;
    } else if constexpr (std::is_same_v<T, Color>) {
        if (const glm::vec4* v = std::get_if<glm::vec4>(&value)) return out = Color(*v), true;
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        if (const glm::vec3* euler = std::get_if<glm::vec3>(&value))
            return out = Quaternions::Euler(*euler), true;
    }
    return false;
}
} // namespace detail

} // namespace engine
