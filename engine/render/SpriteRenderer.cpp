#include "engine/render/SpriteRenderer.h"

namespace engine {

Bounds SpriteRenderer::LocalBounds() const {
    Sprite* s = sprite.Get();
    if (!s) return Bounds();
    float ppu = s->PixelsPerUnit() > 0.0f ? s->PixelsPerUnit() : 100.0f;
    glm::vec2 extent = drawMode == SpriteDrawMode::Simple ? s->Size() / ppu : size;
    // The box sits around the pivot: a centred pivot gives a box centred on the object.
    glm::vec2 center = (glm::vec2(0.5f) - s->NormalisedPivot()) * extent;
    if (flipX) center.x = -center.x;
    if (flipY) center.y = -center.y;
    return Bounds(glm::vec3(center, 0.0f), glm::vec3(extent, 0.0f));
}

} // namespace engine
