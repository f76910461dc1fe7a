/*
 * Evaluates and edits a curve given by keyframes. The constructor, AddKey and MoveKey keep the
 * keys sorted by time with one key per time, and Evaluate relies on this to find its segment by
 * binary search and to divide by the segment's length. The factories build their one or two keys
 * through the same constructor.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> unsortedKeys) {
    // The sort must be stable: of keys at equal times the one listed first stays in front, and the
    // loop below keeps that one.
    std::stable_sort(unsortedKeys.begin(), unsortedKeys.end(), EarlierThan);
    for (const Keyframe& key : unsortedKeys) {
        if (keys.empty() || keys.back().time != key.time) keys.push_back(key);
    }
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero in the slope below.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueEnd, 0.0f, 0.0f}});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe{timeStart, valueStart, 0.0f, slope}, Keyframe{timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueEnd, 0.0f, 0.0f}});
    return AnimationCurve(
        {Keyframe{timeStart, valueStart, 0.0f, 0.0f}, Keyframe{timeEnd, valueEnd, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key strictly after time; the segment is [next - 1, next].
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    // Times at or beyond either end have returned above, so a key lies on both sides. With keys at
    // 0, 1 and 2, time 1 picks the segment from 1 to 2 with s = 0.
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    const float m0 = k0.outTangent;
    const float m1 = k1.inTangent;
    // An infinite slope would turn the sum below into infinity or NaN.
    if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time while s runs from 0 to 1, hence the factor dt. A line from 0
    // to 10 over 2 units has slope 5; at a quarter of it the terms are 0 + 1.40625 + 1.5625 -
    // 0.46875 = 2.5.
    return h00 * k0.value + h10 * dt * m0 + h01 * k1.value + h11 * dt * m1;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // Finds the first key not earlier than the new one, so a key at the same time can only be
    // here.
    const auto at = std::lower_bound(keys.begin(), keys.end(), key, EarlierThan);
    if (at != keys.end() && at->time == key.time) return -1;
    const auto index = at - keys.begin();
    keys.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value, 0.0f, 0.0f});
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= Length()) return -1;
    // Looks for a clash before erasing, so a refused move leaves the curve as it was. The key's
    // own time is allowed, which lets a caller change just its value or tangents.
    for (int i = 0; i < Length(); ++i) {
        if (i != index && keys[static_cast<size_t>(i)].time == key.time) return -1;
    }
    keys.erase(keys.begin() + index);
    // The index can change: with keys at 0, 1 and 2, moving key 0 to time 1.5 returns 1.
    return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) return;
    keys.erase(keys.begin() + index);
}

} // namespace engine
