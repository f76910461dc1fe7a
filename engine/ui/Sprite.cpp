/*
 * Holds a picture's measurements and outlines, and guards its raw texture pointer with a lifetime
 * token taken at construction.
 */
#include "engine/ui/Sprite.h"

#include "engine/ui/Texture.h"

namespace engine {

// A pixels-per-unit value that is zero, negative or NaN becomes 100.
Sprite::Sprite(std::string name, const glm::vec2& sizeInPixels, const glm::vec2& normalisedPivot,
               float pixelsPerUnit, Texture* texture, const glm::vec4& border)
    : NamedObject(std::move(name)), rect(glm::vec2(0.0f), sizeInPixels), normalisedPivot(normalisedPivot),
      pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f), texture(texture),
      textureLife(texture ? texture->Lifetime() : WeakLife()), border(border) {}

Texture* Sprite::GetTexture() const {
    return texture && engine::IsAlive(textureLife) ? texture : nullptr;
}

int Sprite::GetPhysicsShape(int index, std::vector<glm::vec2>& points) const {
    // Cleared before the range check, so a bad index cannot leave the caller's old points behind.
    points.clear();
    if (index < 0 || index >= GetPhysicsShapeCount()) return 0;
    points = physicsShapes[static_cast<size_t>(index)];
    return static_cast<int>(points.size());
}

} // namespace engine
