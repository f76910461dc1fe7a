/*
 * Converts colours between RGB and HSV, with components on a 0 to 1 scale, and blends two of them
 * in HSV space.
 */
#include "template/foundation/extensions/ColorHSV.h"

#include "engine/core/Mathf.h"

namespace templ {

using engine::Mathf;

ColorHSV::ColorHSV(float h, float s, float v, float a)
    : h(Mathf::Clamp01(h)), s(Mathf::Clamp01(s)), v(Mathf::Clamp01(v)), a(Mathf::Clamp01(a)) {}

// Takes components on a 0 to 255 scale: 51 becomes 0.2, and 300 is clamped to 1 by the float
// constructor.
ColorHSV::ColorHSV(int h, int s, int v, int a)
    : ColorHSV(static_cast<float>(h) / 255.0f, static_cast<float>(s) / 255.0f, static_cast<float>(v) / 255.0f,
               static_cast<float>(a) / 255.0f) {}

ColorHSV::ColorHSV(const engine::Color& c) : a(c.a) {
    engine::Color::RGBToHSV(c, h, s, v);
}

engine::Color ColorHSV::ToColor() const {
    engine::Color c = engine::Color::HSVToRGB(h, s, v, false);
    c.a = a;
    return c;
}

ColorHSV ColorHSV::Lerp(const ColorHSV& c1, const ColorHSV& c2, float t) {
    float start;
    float end;
    if (c1.h < c2.h) {
        end = c2.h;
        // Hue is a circle, so the lower hue is raised by one turn when that path is shorter: 0.1
        // to 0.9 runs from 1.1 to 0.9, and Repeat wraps the result back.
        start = c2.h - c1.h > c1.h + 1.0f - c2.h ? c1.h + 1.0f : c1.h;
    } else {
        start = c1.h;
        end = c1.h - c2.h > c2.h + 1.0f - c1.h ? c2.h + 1.0f : c2.h;
    }
    const float hue = Mathf::Repeat(Mathf::Lerp(start, end, t), 1.0f);
    return ColorHSV(hue, Mathf::Lerp(c1.s, c2.s, t), Mathf::Lerp(c1.v, c2.v, t));
}

ColorHSV ColorHSV::Lerp(const engine::Color& c1, const engine::Color& c2, float t) {
    return Lerp(ColorHSV(c1), ColorHSV(c2), t);
}

} // namespace templ
