#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace templ {

class Vector2Extensions {
public:
    static glm::vec3 xy0(const glm::vec2& v) { return glm::vec3(v.x, v.y, 0.0f); }
    static glm::vec3 x0y(const glm::vec2& v) { return glm::vec3(v.x, 0.0f, v.y); }
    // The direction's angle in degrees, in (-90, 270]: (1, 0) is 0, (0, 1) 90, (-1, 0) 180, (0, -1) 270;
    // the zero vector gives 180.
    static float ToAngle(const glm::vec2& v);
    static float AngleTo(const glm::vec2& p, const glm::vec2& q) { return ToAngle(q) - ToAngle(p); }
    // Turned by degrees in its plane, counter-clockwise for positive degrees.
    static glm::vec2 Rotate(const glm::vec2& v, float degrees);
    static glm::vec2 Abs(const glm::vec2& v);
    // v moved by cm centimetres of the screen on each axis.
    static glm::vec2 AddScreenSpaceCm(const glm::vec2& v, const glm::vec2& cm);
};

} // namespace templ
