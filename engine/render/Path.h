#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace engine {

// A track through waypoints for dolly carts and path followers: straight segments between the waypoints,
// or with Smooth a Catmull-Rom spline through them (lengths measured over 16 chords a segment). The
// waypoints are in the object's local space (they move with it). Positions along it come in three units:
//   PathUnits   waypoint index: 0 at the first, 1 at the second ... (fractions between them);
//   Distance    world units along the track from the first waypoint;
//   Normalized  0 at the start, 1 at the end, by distance.
// A looped path runs from the last waypoint back to the first; positions wrap round it. An open path
// clamps positions to its ends.
class Path : public Component {
public:
    enum class PositionUnits { PathUnits, Distance, Normalized };

    const std::vector<glm::vec3>& Waypoints() const { return waypoints; }
    void SetWaypoints(std::vector<glm::vec3> localPoints) { waypoints = std::move(localPoints); }
    void AddWaypoint(const glm::vec3& localPoint) { waypoints.push_back(localPoint); }
    bool Looped() const { return looped; }
    void SetLooped(bool value) { looped = value; }
    bool Smooth() const { return smooth; }
    void SetSmooth(bool value) { smooth = value; }

    // World length of the whole track.
    float PathLength() const;
    // The largest position in the units (the smallest is 0).
    float MaxUnit(PositionUnits units) const;
    // Clamped (open) or wrapped (looped) into [0, MaxUnit].
    float StandardizeUnit(float position, PositionUnits units) const;
    float ToPathUnits(float position, PositionUnits units) const;
    float FromPathUnits(float pathUnits, PositionUnits units) const;

    glm::vec3 EvaluatePosition(float position, PositionUnits units) const;
    // Unit direction of travel there (zero for a path with fewer than two distinct points).
    glm::vec3 EvaluateTangent(float position, PositionUnits units) const;
    // Facing along the tangent with the object's up as up.
    glm::quat EvaluateOrientation(float position, PositionUnits units) const;

private:
    int SegmentCount() const;
    glm::vec3 WorldPoint(int index) const;
    static constexpr int kSamplesPerSegment = 16;
    // Segment i at parameter t (0 to 1), its length up to a parameter, and the parameter at a distance in.
    glm::vec3 SegmentPoint(int i, float t) const;
    float SegmentLength(int i, float upTo = 1.0f) const;
    float SegmentParameter(int i, float distance) const;

    std::vector<glm::vec3> waypoints;
    bool looped = false;
    bool smooth = false;
};

} // namespace engine
