#pragma once

#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

// Shows a texture as it is (the uvRect part of it, normalised). The texture is held weakly.
class RawImage : public Graphic {
public:
    Texture* GetTexture() const { return texture.Get(); }
    void SetTexture(Texture* value) { texture = Ref<Texture>(value); }
    engine::Rect UvRect() const { return uvRect; }
    void SetUvRect(const engine::Rect& value) { uvRect = value; }

    // Sizes the rectangle to the shown part of the texture in pixels; nothing without a texture.
    void SetNativeSize();

private:
    Ref<Texture> texture;
    engine::Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine
