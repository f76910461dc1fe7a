/*
 * Computes frame-to-frame gesture measures from the current and previous positions stored in each
 * finger. Everything builds on two helpers, a mean and a mean distance from a centre, which take
 * the getter that selects the frame. No state is kept, so the same list must serve both frames of
 * a measure.
 */
#include "engine/input/Gesture.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

namespace {

// Averages whatever get reads from each finger. An empty list gives no value, which lets callers
// choose their own fallback and avoids a division by zero.
template <class Get>
std::optional<glm::vec2> Mean(const Gesture::Fingers& fingers, Get get) {
    if (fingers.empty()) return std::nullopt;
    glm::vec2 sum(0.0f);
    for (const Finger* f : fingers)
        sum += get(*f);
    return sum / static_cast<float>(fingers.size());
}

glm::vec2 Now(const Finger& f) {
    return f.ScreenPosition();
}
glm::vec2 Last(const Finger& f) {
    return f.LastScreenPosition();
}

// Requires a non-empty list, since it divides by the count unchecked; PinchScale ensures that
// before calling.
template <class Get>
float Spread(const Gesture::Fingers& fingers, glm::vec2 center, Get get) {
    float sum = 0.0f;
    for (const Finger* f : fingers)
        sum += glm::length(get(*f) - center);
    return sum / static_cast<float>(fingers.size());
}

} // namespace

std::optional<glm::vec2> Gesture::ScreenCenter(const Fingers& fingers) {
    return Mean(fingers, Now);
}
std::optional<glm::vec2> Gesture::LastScreenCenter(const Fingers& fingers) {
    return Mean(fingers, Last);
}

glm::vec2 Gesture::ScreenDelta(const Fingers& fingers) {
    return Mean(fingers, [](const Finger& f) { return f.ScreenDelta(); }).value_or(glm::vec2(0.0f));
}

glm::vec2 Gesture::ScaledDelta(const Fingers& fingers) {
    return Mean(fingers, [](const Finger& f) { return f.ScaledDelta(); }).value_or(glm::vec2(0.0f));
}

// Each frame is measured about its own centre, so moving all fingers together leaves the scale at
// 1. Fingers at x 0 and 100 have a spread of 50; moved to 0 and 150 they have 75, which gives 1.5.
float Gesture::PinchScale(const Fingers& fingers) {
    // This check also guarantees that both centres below hold a value when dereferenced.
    if (fingers.size() < 2) return 1.0f;
    const float now = Spread(fingers, *ScreenCenter(fingers), Now);
    const float last = Spread(fingers, *LastScreenCenter(fingers), Last);
    // A zero spread means all fingers share one point, where a ratio would be infinite or collapse
    // to 0.
    if (last <= 0.0f || now <= 0.0f) return 1.0f;
    return now / last;
}

float Gesture::TwistDegrees(const Fingers& fingers) {
    if (fingers.size() < 2) return 0.0f;
    const glm::vec2 center = *ScreenCenter(fingers);
    const glm::vec2 lastCenter = *LastScreenCenter(fingers);
    float sum = 0.0f;
    int counted = 0;
    for (const Finger* f : fingers) {
        const glm::vec2 a = f->LastScreenPosition() - lastCenter;
        const glm::vec2 b = f->ScreenPosition() - center;
        // A finger on the centre has no direction to turn.
        if (glm::length(a) < 1e-4f || glm::length(b) < 1e-4f) continue;
        // The cross product gives the sign and the dot product the quadrant, so the result is the
        // shortest signed turn, within 180 degrees either way. From (1, 0) to (0, 1) the cross is
        // 1 and the dot 0, which gives +90.
        const float degrees = std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b)) * Mathf::Rad2Deg;
        sum += degrees;
        ++counted;
    }
    // Skipped fingers are left out of the divisor, so one resting on the centre does not dilute
    // the average.
    return counted > 0 ? sum / static_cast<float>(counted) : 0.0f;
}

} // namespace engine
