#pragma once

namespace engine {
class PolygonCollider2D;
class Sprite;
} // namespace engine

namespace templ {

class PolygonCollider2DExtensions {
public:
    // Gives the collider one path per physics shape of the sprite, each a copy of that shape's points.
    static void UpdatePhysicsShape(engine::PolygonCollider2D& col, const engine::Sprite& sprite);
};

} // namespace templ
