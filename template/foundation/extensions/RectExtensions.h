#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Rect.h"

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace templ {

class RectExtensions {
public:
    // Each rectangle's position taken as its centre; touching edges collide.
    static bool CollidesWith(const engine::Rect& r1, const engine::Rect& r2);
    // The box around source's four world corners in target's local space; empty for no source.
    static engine::Bounds TransformBoundsTo(const engine::RectTransform* source,
                                            const engine::Transform& target);
    // The rectangle at t's world position (x, y) with the size of t's own rectangle.
    static engine::Rect SimpleRect(const engine::RectTransform& t);
};

} // namespace templ
