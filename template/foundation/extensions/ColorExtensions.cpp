/*
 * Derives new colours by copying the input and replacing one part, leaving the input untouched.
 */
#include "template/foundation/extensions/ColorExtensions.h"

namespace templ {

ColorHSV ColorExtensions::H(const engine::Color& col, float h) {
    ColorHSV c(col);
    // Written after construction, so the value bypasses the 0 to 1 clamp that ColorHSV's component
    // constructors apply.
    c.h = h;
    return c;
}

ColorHSV ColorExtensions::S(const engine::Color& col, float s) {
    ColorHSV c(col);
    c.s = s;
    return c;
}

ColorHSV ColorExtensions::V(const engine::Color& col, float v) {
    ColorHSV c(col);
    c.v = v;
    return c;
}

engine::Color ColorExtensions::ChangeAlpha(const engine::Color& col, float alpha) {
    return col.WithAlpha(alpha);
}

engine::Color ColorExtensions::ChangeColor(const engine::Color& col, const engine::Color& newColor) {
    return engine::Color(newColor.r, newColor.g, newColor.b, col.a);
}

} // namespace templ
