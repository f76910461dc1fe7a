#pragma once

#include "engine/core/Color.h"
#include "template/foundation/extensions/ColorHSV.h"

namespace templ {

class ColorExtensions {
public:
    // The colour as HSV (alpha kept) with one component replaced, not clamped.
    static ColorHSV H(const engine::Color& col, float h);
    static ColorHSV S(const engine::Color& col, float s);
    static ColorHSV V(const engine::Color& col, float v);
    // (col.r, col.g, col.b, alpha).
    static engine::Color ChangeAlpha(const engine::Color& col, float alpha);
    // The new colour keeping col's alpha.
    static engine::Color ChangeColor(const engine::Color& col, const engine::Color& newColor);
};

} // namespace templ
