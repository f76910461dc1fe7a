#include "template/foundation/extensions/FloatExtensions.h"

#include <cmath>

#include "engine/core/Culture.h"
#include "engine/core/Mathf.h"
#include "template/foundation/extensions/DoubleExtensions.h"
#include "template/foundation/extensions/IntegerExtensions.h"

namespace templ {

namespace {

// Far beyond a turn the loops below would crawl (or stall, once 360 is below the float's resolution), so
// whole turns are taken off at once first. The remainder stays on the angle's side of zero, in (0, 360] or
// [-360, 0), so the loops end where they would have from the angle itself (3960 -> 360 for ToAngle360,
// not 0; -3960 -> 0, not -0).
float ReduceTurns(float angle) {
    if (std::fabs(angle) <= 3600.0f) return angle;
    const float rest = std::fmod(angle, 360.0f);
    if (angle > 0.0f) return rest <= 0.0f ? rest + 360.0f : rest;
    return rest >= 0.0f ? rest - 360.0f : rest;
}

} // namespace

std::string FloatExtensions::AbbrivateNum(float num) {
    if (!std::isfinite(num)) return DoubleExtensions::AbbrivateNum(static_cast<double>(num));
    return IntegerExtensions::AbbrivateNum(engine::Mathf::FloorToInt(num));
}

std::string FloatExtensions::ToIntString(float num) {
    std::string text = engine::Format::Number(num, "#");
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos ? "0" : text;
}

bool FloatExtensions::IsClockwise(float angle1, float angle2) {
    float d = angle2 - angle1;
    if (!std::isfinite(d)) return d > 0.0f;
    d = ReduceTurns(d);
    while (d > 180.0f)
        d -= 360.0f;
    while (d < -180.0f)
        d += 360.0f;
    return d > 0.0f;
}

bool FloatExtensions::Between(float x, float min, float max, bool inclusive) {
    const float low = std::fmin(min, max);
    const float high = std::fmax(min, max);
    return inclusive ? (low <= x && x <= high) : (low < x && x < high);
}

float FloatExtensions::ToAngle180(float angle) {
    if (!std::isfinite(angle)) return angle;
    angle = ReduceTurns(angle);
    while (angle < -180.0f)
        angle += 360.0f;
    while (angle > 180.0f)
        angle -= 360.0f;
    return angle;
}

float FloatExtensions::ToAngle360(float angle) {
    if (!std::isfinite(angle)) return angle;
    angle = ReduceTurns(angle);
    while (angle < 0.0f)
        angle += 360.0f;
    while (angle > 360.0f)
        angle -= 360.0f;
    return angle;
}

float FloatExtensions::Pow(float val, int pow) {
    float result = 1.0f;
    for (int i = 0; i < pow; ++i)
        result *= val;
    return result;
}

glm::vec2 FloatExtensions::DegreeToDirection(float deg) {
    const float r = deg * engine::Mathf::PI / 180.0f;
    return glm::vec2(std::cos(r), std::sin(r));
}

double FloatExtensions::Lerp(float t, double start, double end) {
    return start + (end - start) * static_cast<double>(engine::Mathf::Clamp01(t));
}

} // namespace templ
