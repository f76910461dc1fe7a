#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {

// A 2D collision shape made of closed paths of points in the object's local space. Shape only: nothing
// collides with it yet.
class PolygonCollider2D : public Behaviour {
public:
    // Growing adds empty paths, shrinking drops the last ones; negative counts as 0.
    int PathCount() const { return static_cast<int>(paths.size()); }
    void SetPathCount(int count);
    // Empty for an index outside the paths.
    std::vector<glm::vec2> GetPath(int index) const;
    // Ignored, with an error line, for an index outside the paths.
    void SetPath(int index, std::vector<glm::vec2> points);
    int GetTotalPointCount() const;

    // Path 0; setting them makes them the only path.
    std::vector<glm::vec2> Points() const { return GetPath(0); }
    void SetPoints(std::vector<glm::vec2> points);

    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value) { isTrigger = value; }
    glm::vec2 Offset() const { return offset; }
    void SetOffset(const glm::vec2& value) { offset = value; }

private:
    std::vector<std::vector<glm::vec2>> paths;
    bool isTrigger = false;
    glm::vec2 offset{0.0f};
};

} // namespace engine
