#include "template/foundation/extensions/GraphicExtensions.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "template/foundation/extensions/ColorHSV.h"

namespace templ {

namespace {

engine::Color WithValue(const engine::Color& c, float v) {
    ColorHSV hsv(c);
    hsv.v = v;
    engine::Color out = hsv.ToColor();
    out.a = c.a;
    return out;
}

engine::Color WithSaturation(const engine::Color& c, float s) {
    ColorHSV hsv(c);
    hsv.s = s;
    engine::Color out = hsv.ToColor();
    out.a = c.a;
    return out;
}

} // namespace

void GraphicExtensions::SetAlpha(engine::Graphic& graphic, float a) {
    graphic.SetColor(graphic.GetColor().WithAlpha(a));
}
void GraphicExtensions::SetColorV(engine::Graphic& graphic, float v) {
    graphic.SetColor(WithValue(graphic.GetColor(), v));
}
void GraphicExtensions::SetColorS(engine::Graphic& graphic, float s) {
    graphic.SetColor(WithSaturation(graphic.GetColor(), s));
}

void GraphicExtensions::SetAlpha(engine::SpriteRenderer& renderer, float a) {
    renderer.SetColor(renderer.GetColor().WithAlpha(a));
}
void GraphicExtensions::SetColorV(engine::SpriteRenderer& renderer, float v) {
    renderer.SetColor(WithValue(renderer.GetColor(), v));
}
void GraphicExtensions::SetColorS(engine::SpriteRenderer& renderer, float s) {
    renderer.SetColor(WithSaturation(renderer.GetColor(), s));
}

} // namespace templ
