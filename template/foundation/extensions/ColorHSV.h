#pragma once

#include "engine/core/Color.h"

namespace templ {

// A colour as hue (0 to 1 for a full turn), saturation, value and alpha.
struct ColorHSV {
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
    float a = 0.0f;

    ColorHSV() = default;
    // Each component clamped to [0, 1].
    ColorHSV(float h, float s, float v, float a);
    ColorHSV(float h, float s, float v) : ColorHSV(h, s, v, 1.0f) {}
    // Each divided by 255, then clamped.
    ColorHSV(int h, int s, int v, int a);
    ColorHSV(int h, int s, int v) : ColorHSV(h, s, v, 255) {}
    // Converted from the colour's RGB (not clamped further); alpha kept.
    explicit ColorHSV(const engine::Color& c);

    // RGB from (h, s, v), within [0, 1]; alpha a.
    engine::Color ToColor() const;
    operator engine::Color() const { return ToColor(); }

    // Hue the shorter way round (wrapped into [0, 1)), saturation and value linearly; t clamped to [0, 1].
    // The result is opaque whatever the inputs' alphas.
    static ColorHSV Lerp(const ColorHSV& c1, const ColorHSV& c2, float t);
    static ColorHSV Lerp(const engine::Color& c1, const engine::Color& c2, float t);
};

} // namespace templ
