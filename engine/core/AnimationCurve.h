#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// One point of an AnimationCurve. Tangents are slopes (value per unit of time); an infinite tangent on
// either side of a segment holds the left key's value across it (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A function of time through keyframes: cubic Hermite between neighbouring keys, held flat before the first
// key and after the last. No keys evaluate to 0; a single key evaluates to its value everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; of several keys at one time the first is kept.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd). Equal times give one key holding
    // valueEnd.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both ends, so it eases out of the start and into the end (smoothstep shape).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Inserts in time order and returns the key's index; -1 (and no change) when a key already sits at
    // that time. The two-argument form makes a flat key (both tangents 0).
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value);
    // Replaces the key at index and re-sorts; returns its new index, or -1 when index is out of range or
    // another key already sits at the new time.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    void ClearKeys() { keys.clear(); }

    const std::vector<Keyframe>& Keys() const { return keys; }
    int Length() const { return static_cast<int>(keys.size()); }
    const Keyframe& operator[](int index) const { return keys[static_cast<std::size_t>(index)]; }

private:
    std::vector<Keyframe> keys;
};

} // namespace engine
