#pragma once

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

// Draws a sprite in the world, tinted by its colour and optionally mirrored. Its bounds are the sprite's
// box (mirrored with the flips; Sliced and Tiled use `size` instead).
class SpriteRenderer : public Renderer {
public:
    Sprite* GetSprite() const { return sprite.Get(); }
    void SetSprite(Sprite* value) { sprite = value; }
    Color GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    bool FlipX() const { return flipX; }
    void SetFlipX(bool value) { flipX = value; }
    bool FlipY() const { return flipY; }
    void SetFlipY(bool value) { flipY = value; }
    SpriteDrawMode DrawMode() const { return drawMode; }
    void SetDrawMode(SpriteDrawMode value) { drawMode = value; }
    // World-unit size for Sliced and Tiled drawing.
    glm::vec2 Size() const { return size; }
    void SetSize(const glm::vec2& value) { size = value; }

    Bounds LocalBounds() const override;
    bool HasGeometry() const override { return sprite.Get() != nullptr; }

private:
    Ref<Sprite> sprite;
    Color color = Color::White;
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    glm::vec2 size{1.0f};
};

} // namespace engine
