/*
 * Changes one channel of the colour held by a UI graphic or a sprite renderer. Each function reads
 * the current colour, derives a new one from it and stores that through SetColor, so the result
 * depends on the colour at the time of the call.
 */
#include "template/foundation/extensions/GraphicExtensions.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "template/foundation/extensions/ColorExtensions.h"

namespace templ {

void GraphicExtensions::SetAlpha(engine::Graphic& graphic, float a) {
    graphic.SetColor(graphic.GetColor().WithAlpha(a));
}
void GraphicExtensions::SetColorV(engine::Graphic& graphic, float v) {
    graphic.SetColor(ColorExtensions::V(graphic.GetColor(), v));
}
void GraphicExtensions::SetColorS(engine::Graphic& graphic, float s) {
    graphic.SetColor(ColorExtensions::S(graphic.GetColor(), s));
}

// The sprite renderer overloads repeat the same steps through that type's own GetColor and
// SetColor.
void GraphicExtensions::SetAlpha(engine::SpriteRenderer& renderer, float a) {
    renderer.SetColor(renderer.GetColor().WithAlpha(a));
}
void GraphicExtensions::SetColorV(engine::SpriteRenderer& renderer, float v) {
    renderer.SetColor(ColorExtensions::V(renderer.GetColor(), v));
}
void GraphicExtensions::SetColorS(engine::SpriteRenderer& renderer, float s) {
    renderer.SetColor(ColorExtensions::S(renderer.GetColor(), s));
}

} // namespace templ
