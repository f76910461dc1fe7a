#pragma once

#include <glm/glm.hpp>

namespace engine {

class ICanvasCamera;
class RectTransform;

// Screen points against UI rectangles. Screen points are pixels from the bottom-left corner. Without a
// camera (screen-space canvases) a screen point is a position in world units of the canvas and depth is
// ignored; with one, the point's ray through the camera meets the rectangle's plane.
class RectTransformUtility {
public:
    // Where the screen point lies in the rectangle's plane, in its local space (the pivot at 0). False when
    // the ray misses the plane (parallel, or behind the camera) or the rectangle has no area.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const glm::vec2& screenPoint,
                                                   const ICanvasCamera* camera, glm::vec2& localPoint);
    // The same point in world space.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const glm::vec2& screenPoint,
                                                   const ICanvasCamera* camera, glm::vec3& worldPoint);
    // True when the screen point falls on the rectangle (edges included).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const glm::vec2& screenPoint,
                                             const ICanvasCamera* camera);
    // Through the camera; without one, the world point's x and y.
    static glm::vec2 WorldToScreenPoint(const ICanvasCamera* camera, const glm::vec3& worldPoint);

    // Engine use: the point's position on the rectangle as fractions of its edges (0..1 inside) and the
    // world point; false as above. distance is along the camera ray (0 without a camera).
    static bool Project(const RectTransform& rect, const glm::vec2& screenPoint, const ICanvasCamera* camera,
                        glm::vec2& fraction, glm::vec3& worldPoint, float& distance);
    // Engine use: whether a fraction from Project falls on the rectangle (edges included).
    static bool FractionInside(const glm::vec2& fraction);
};

} // namespace engine
