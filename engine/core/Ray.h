#pragma once

#include <glm/glm.hpp>

namespace engine {

// A half-line. The direction is always unit length (zero stays zero), so GetPoint(d) is d units away.
class Ray {
public:
    Ray() = default;
    Ray(const glm::vec3& origin, const glm::vec3& direction) : origin(origin) { SetDirection(direction); }

    const glm::vec3& Origin() const { return origin; }
    const glm::vec3& Direction() const { return direction; }
    void SetOrigin(const glm::vec3& value) { origin = value; }
    void SetDirection(const glm::vec3& value) {
        const float length = glm::length(value);
        direction = length > 1e-5f ? value / length : glm::vec3(0.0f);
    }

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

private:
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

} // namespace engine
