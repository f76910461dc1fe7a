#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace templ {

class FloatExtensions {
public:
    // IntegerExtensions::AbbrivateNum of the value rounded down (clamped into the int range); NaN and
    // infinities give the culture's symbols.
    static std::string AbbrivateNum(float num);
    static std::string ToIntString(float num);
    // True when turning from angle1 to angle2 the short way round is clockwise-positive (d > 0).
    static bool IsClockwise(float angle1, float angle2);
    // The bounds are put in order first.
    static bool Between(float x, float min, float max, bool inclusive = false);
    // Into [-180, 180] and [0, 360] by whole turns; NaN and infinities come back unchanged.
    static float ToAngle180(float angle);
    static float ToAngle360(float angle);
    static float Pow(float val, int pow);
    // (cos r, sin r) with r = deg * pi / 180.
    static glm::vec2 DegreeToDirection(float deg);
    // start + (end - start) * t with t clamped to [0, 1], in double.
    static double Lerp(float t, double start, double end);
};

} // namespace templ
