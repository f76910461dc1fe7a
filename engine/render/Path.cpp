#include "engine/render/Path.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternions.h"
#include "engine/scene/Transform.h"

namespace engine {

int Path::SegmentCount() const {
    const int n = static_cast<int>(waypoints.size());
    if (n < 2) return 0;
    return looped ? n : n - 1;
}

glm::vec3 Path::WorldPoint(int index) const {
    const int n = static_cast<int>(waypoints.size());
    return GetTransform().TransformPoint(waypoints[static_cast<size_t>(((index % n) + n) % n)]);
}

float Path::PathLength() const {
    float length = 0.0f;
    for (int i = 0; i < SegmentCount(); ++i)
        length += glm::length(WorldPoint(i + 1) - WorldPoint(i));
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
        const float segment = glm::length(WorldPoint(i + 1) - WorldPoint(i));
        if (distance <= segment || i == segments - 1)
            return static_cast<float>(i) + (segment > 0.0f ? std::min(distance / segment, 1.0f) : 0.0f);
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
        distance += glm::length(WorldPoint(i + 1) - WorldPoint(i));
    if (whole < SegmentCount())
        distance +=
            (pathUnits - static_cast<float>(whole)) * glm::length(WorldPoint(whole + 1) - WorldPoint(whole));
    if (units == PositionUnits::Distance) return distance;
    const float length = PathLength();
    return length > 0.0f ? distance / length : 0.0f;
}

glm::vec3 Path::EvaluatePosition(float position, PositionUnits units) const {
    if (waypoints.empty()) return GetTransform().Position();
    if (SegmentCount() == 0) return WorldPoint(0);
    const float u = ToPathUnits(position, units);
    int i = std::min(static_cast<int>(std::floor(u)), SegmentCount() - 1);
    const float t = u - static_cast<float>(i);
    return WorldPoint(i) + (WorldPoint(i + 1) - WorldPoint(i)) * t;
}

glm::vec3 Path::EvaluateTangent(float position, PositionUnits units) const {
    if (SegmentCount() == 0) return glm::vec3(0.0f);
    const float u = ToPathUnits(position, units);
    const int start = std::min(static_cast<int>(std::floor(u)), SegmentCount() - 1);
    // A zero-length segment borrows the direction of the next one with length.
    for (int k = 0; k < SegmentCount(); ++k) {
        const int i = (start + k) % SegmentCount();
        const glm::vec3 d = WorldPoint(i + 1) - WorldPoint(i);
        if (glm::length(d) > 1e-6f) return glm::normalize(d);
    }
    return glm::vec3(0.0f);
}

glm::quat Path::EvaluateOrientation(float position, PositionUnits units) const {
    const glm::vec3 tangent = EvaluateTangent(position, units);
    if (tangent == glm::vec3(0.0f)) return GetTransform().Rotation();
    return Quaternions::LookRotation(tangent, GetTransform().Up());
}

} // namespace engine
