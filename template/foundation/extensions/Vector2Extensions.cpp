/*
 * Computes angles, rotations and screen offsets for 2D vectors. ToAngle chooses its formula by the
 * vector's signs, since neither arcsine nor arccosine alone covers a full circle.
 */
#include "template/foundation/extensions/Vector2Extensions.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternions.h"
#include "engine/core/Vectors.h"

namespace templ {

float Vector2Extensions::ToAngle(const glm::vec2& v) {
    const glm::vec2 n = engine::Vectors::Normalized(v);
    // The right half uses y, the upper left uses x, and the rest mirrors y and adds half a turn:
    // (-0.6, -0.8) gives asin(0.8), about 53.13 degrees, plus 180, so 233.13.
    float radians;
    // Rounding may leave a unit component a hair past 1.
    if (n.x > 0.0f)
        radians = std::asin(engine::Mathf::Clamp(n.y, -1.0f, 1.0f));
    else if (n.y > 0.0f)
        radians = std::acos(engine::Mathf::Clamp(n.x, -1.0f, 1.0f));
    else
        radians = std::asin(engine::Mathf::Clamp(-n.y, -1.0f, 1.0f)) + engine::Mathf::PI;
    return radians * engine::Mathf::Rad2Deg;
}

glm::vec2 Vector2Extensions::Rotate(const glm::vec2& v, float degrees) {
    const glm::vec3 turned = engine::Quaternions::Euler(0.0f, 0.0f, degrees) * glm::vec3(v.x, v.y, 0.0f);
    return glm::vec2(turned.x, turned.y);
}

glm::vec2 Vector2Extensions::Abs(const glm::vec2& v) {
    return glm::vec2(std::fabs(v.x), std::fabs(v.y));
}

glm::vec2 Vector2Extensions::AddScreenSpaceCm(const glm::vec2& v, const glm::vec2& cm) {
    // An inch is 2.54 cm, so dividing by it and multiplying by dots per inch gives pixels: at 254
    // dpi, 1 cm moves v by 100.
    return v + cm / 2.54f * engine::Application::ScreenDpi();
}

} // namespace templ
