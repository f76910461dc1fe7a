#pragma once

namespace engine {
class Graphic;
class SpriteRenderer;
} // namespace engine

namespace templ {

// Channel changes of a UI graphic's or a sprite renderer's colour.
class GraphicExtensions {
public:
    static void SetAlpha(engine::Graphic& graphic, float a);
    // Through HSV: the value (or saturation) replaced, alpha kept.
    static void SetColorV(engine::Graphic& graphic, float v);
    static void SetColorS(engine::Graphic& graphic, float s);

    static void SetAlpha(engine::SpriteRenderer& renderer, float a);
    static void SetColorV(engine::SpriteRenderer& renderer, float v);
    static void SetColorS(engine::SpriteRenderer& renderer, float s);
};

} // namespace templ
