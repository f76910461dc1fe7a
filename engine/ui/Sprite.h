#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/NamedObject.h"
#include "engine/core/Rect.h"

namespace engine {

class Texture;

// A rectangle of a texture used as a picture: its size in pixels, its pivot, the pixels that make one
// world unit, and optional borders (left, bottom, right, top in pixels) for sliced images.
class Sprite : public NamedObject {
public:
    // The pivot is given normalised (0.5, 0.5 is the centre).
    Sprite(std::string name, const glm::vec2& sizeInPixels, const glm::vec2& normalisedPivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f, Texture* texture = nullptr,
           const glm::vec4& border = glm::vec4(0.0f));

    // The area of the texture, in pixels.
    engine::Rect GetRect() const { return rect; }
    void SetRect(const engine::Rect& value) { rect = value; }
    glm::vec2 Size() const { return rect.Size(); }
    // In pixels from the rectangle's lower-left corner.
    glm::vec2 Pivot() const { return normalisedPivot * rect.Size(); }
    glm::vec2 NormalisedPivot() const { return normalisedPivot; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    glm::vec4 Border() const { return border; }
    // Null when none was given or it has been destroyed.
    Texture* GetTexture() const;

    // The outlines the picture gives 2D colliders: closed paths of points in world units around the pivot.
    int GetPhysicsShapeCount() const { return static_cast<int>(physicsShapes.size()); }
    // Fills `points` with shape `index` and answers its point count; an index outside the shapes gives
    // no points and 0.
    int GetPhysicsShape(int index, std::vector<glm::vec2>& points) const;
    void SetPhysicsShapes(std::vector<std::vector<glm::vec2>> shapes) { physicsShapes = std::move(shapes); }

private:
    engine::Rect rect;
    glm::vec2 normalisedPivot;
    float pixelsPerUnit;
    Texture* texture;
    WeakLife textureLife;
    glm::vec4 border;
    std::vector<std::vector<glm::vec2>> physicsShapes;
};

} // namespace engine
