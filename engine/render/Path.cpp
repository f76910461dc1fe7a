/*
 * Measures and samples a track of waypoints, straight or as a spline. Positions are first clamped
 * or wrapped, then turned into path units, whose whole part picks a segment and whose fraction is
 * the parameter within it. SegmentLength and SegmentParameter convert between parameter and
 * distance inside one segment, and the conversions between units add up whole segments around
 * them. Everything is computed in world space from the current transform on each call, with no
 * lengths cached.
 */
#include "engine/render/Path.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternions.h"
#include "engine/scene/Transform.h"

namespace engine {

// A looped path has one more segment, from the last waypoint to the first: 4 waypoints give 4
// segments looped and 3 open. Fewer than two waypoints give none, which callers test before they
// ask for a segment.
int Path::SegmentCount() const {
    const int n = static_cast<int>(waypoints.size());
    if (n < 2) return 0;
    return looped ? n : n - 1;
}

// Wraps the index both ways, so neighbours can be asked for without checks: with 4 waypoints, -1
// gives the last and 4 the first. Needs at least one waypoint, as the index is taken modulo their
// count.
glm::vec3 Path::WorldPoint(int index) const {
    const int n = static_cast<int>(waypoints.size());
    return GetTransform().TransformPoint(waypoints[static_cast<size_t>(((index % n) + n) % n)]);
}

glm::vec3 Path::SegmentPoint(int i, float t) const {
    const glm::vec3 p1 = WorldPoint(i);
    const glm::vec3 p2 = WorldPoint(i + 1);
    if (!smooth) return p1 + (p2 - p1) * t;
    // Catmull-Rom through the waypoints; an open path's ends mirror their neighbours.
    const int n = static_cast<int>(waypoints.size());
    // The made-up end points keep a two-point open path straight: for waypoints at 0 and 10 they
    // are -10 and 20, and the spline reduces to 10t.
    const glm::vec3 p0 = (looped || i > 0) ? WorldPoint(i - 1) : p1 - (p2 - p1);
    const glm::vec3 p3 = (looped || i + 2 < n) ? WorldPoint(i + 2) : p2 + (p2 - p1);
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

float Path::SegmentLength(int i, float upTo) const {
    if (!smooth) return glm::length(WorldPoint(i + 1) - WorldPoint(i)) * upTo;
    // Over the same chords SegmentParameter walks, so the two undo each other.
    float length = 0.0f;
    glm::vec3 last = SegmentPoint(i, 0.0f);
    const float step = 1.0f / kSamplesPerSegment;
    for (int k = 1; k <= kSamplesPerSegment; ++k) {
        const glm::vec3 p = SegmentPoint(i, k * step);
        const float piece = glm::length(p - last);
        // Takes part of the chord that upTo falls in. For upTo 0.1 and a step of 0.0625 that is
        // the first chord plus 0.6 of the second. An upTo of 1 runs through the loop and returns
        // the full length.
        if (upTo < k * step) return length + piece * (upTo - (k - 1) * step) / step;
        length += piece;
        last = p;
    }
    return length;
}

// Walks the chords, using up the distance until it ends inside one. With chords of 2 units, a
// distance of 5 passes two and goes halfway into the third: 2.5 steps, or 0.15625. Distances
// beyond the segment give 1, and a segment without length gives 0.
float Path::SegmentParameter(int i, float distance) const {
    const float total = SegmentLength(i);
    if (total <= 0.0f) return 0.0f;
    if (!smooth) return std::min(distance / total, 1.0f);
    glm::vec3 last = SegmentPoint(i, 0.0f);
    const float step = 1.0f / kSamplesPerSegment;
    for (int k = 1; k <= kSamplesPerSegment; ++k) {
        const glm::vec3 p = SegmentPoint(i, k * step);
        const float piece = glm::length(p - last);
        if (distance <= piece) return (k - 1) * step + (piece > 0.0f ? distance / piece : 0.0f) * step;
        distance -= piece;
        last = p;
    }
    return 1.0f;
}

// With smooth on, this evaluates the spline 17 times for each segment, so callers should keep the
// result rather than ask repeatedly within one calculation.
float Path::PathLength() const {
    float length = 0.0f;
    for (int i = 0; i < SegmentCount(); ++i)
        length += SegmentLength(i);
    return length;
}

float Path::MaxUnit(PositionUnits units) const {
    switch (units) {
    case PositionUnits::PathUnits:
        return static_cast<float>(SegmentCount());
    case PositionUnits::Distance:
        return PathLength();
    case PositionUnits::Normalized:
        return 1.0f;
    }
    return 0.0f;
}

float Path::StandardizeUnit(float position, PositionUnits units) const {
    const float max = MaxUnit(units);
    // A path without segments or length has just the position 0; this also keeps an empty range
    // away from the wrap.
    if (max <= 0.0f) return 0.0f;
    if (looped) return Mathf::Repeat(position, max);
    return std::clamp(position, 0.0f, max);
}

float Path::ToPathUnits(float position, PositionUnits units) const {
    position = StandardizeUnit(position, units);
    if (units == PositionUnits::PathUnits) return position;
    const float length = PathLength();
    if (length <= 0.0f) return 0.0f;
    float distance = units == PositionUnits::Normalized ? position * length : position;
    const int segments = SegmentCount();
    for (int i = 0; i < segments; ++i) {
        const float segment = SegmentLength(i);
        // The last segment takes whatever remains, so a rounding excess still ends on the track.
        // With straight segments of 4 and 6 units, Normalized 0.7 is a distance of 7: 3 units into
        // the second, path units 1.5.
        if (distance <= segment || i == segments - 1)
            return static_cast<float>(i) + SegmentParameter(i, distance);
        distance -= segment;
    }
    return static_cast<float>(segments);
}

float Path::FromPathUnits(float pathUnits, PositionUnits units) const {
    pathUnits = StandardizeUnit(pathUnits, PositionUnits::PathUnits);
    if (units == PositionUnits::PathUnits) return pathUnits;
    const int whole = static_cast<int>(std::floor(pathUnits));
    float distance = 0.0f;
    for (int i = 0; i < whole; ++i)
        distance += SegmentLength(i);
    // At the end of an open path the whole part equals the segment count and there is no partial
    // segment to add. Otherwise 1.5 over straight segments of 4 and 6 units gives 4 + 3 = 7.
    if (whole < SegmentCount()) distance += SegmentLength(whole, pathUnits - static_cast<float>(whole));
    if (units == PositionUnits::Distance) return distance;
    const float length = PathLength();
    return length > 0.0f ? distance / length : 0.0f;
}

glm::vec3 Path::EvaluatePosition(float position, PositionUnits units) const {
    if (waypoints.empty()) return GetTransform().Position();
    if (SegmentCount() == 0) return WorldPoint(0);
    const float u = ToPathUnits(position, units);
    // The end of an open path belongs to the last segment: with 3 segments, 3.0 becomes segment 2
    // at parameter 1.
    int i = std::min(static_cast<int>(std::floor(u)), SegmentCount() - 1);
    return SegmentPoint(i, u - static_cast<float>(i));
}

glm::vec3 Path::EvaluateTangent(float position, PositionUnits units) const {
    if (SegmentCount() == 0) return glm::vec3(0.0f);
    const float u = ToPathUnits(position, units);
    const int start = std::min(static_cast<int>(std::floor(u)), SegmentCount() - 1);
    if (smooth) {
        const float t = u - static_cast<float>(start);
        // The direction is a difference over a small span around t, cut to one side at the
        // segment's ends. If the points nearly coincide, the straight chords below decide instead.
        const glm::vec3 d =
            SegmentPoint(start, std::min(t + 1e-3f, 1.0f)) - SegmentPoint(start, std::max(t - 1e-3f, 0.0f));
        if (glm::length(d) > 1e-7f) return glm::normalize(d);
    }
    // A zero-length segment borrows the direction of the next one with length.
    for (int k = 0; k < SegmentCount(); ++k) {
        // The search wraps on open paths too: from segment 2 of 3 it tries 2, 0, then 1, so a
        // repeated last waypoint still gets a direction.
        const int i = (start + k) % SegmentCount();
        const glm::vec3 d = WorldPoint(i + 1) - WorldPoint(i);
        if (glm::length(d) > 1e-6f) return glm::normalize(d);
    }
    return glm::vec3(0.0f);
}

glm::quat Path::EvaluateOrientation(float position, PositionUnits units) const {
    const glm::vec3 tangent = EvaluateTangent(position, units);
    // An exact comparison works because EvaluateTangent returns either a unit vector or exactly
    // zero.
    if (tangent == glm::vec3(0.0f)) return GetTransform().Rotation();
    return Quaternions::LookRotation(tangent, GetTransform().Up());
}

} // namespace engine
