#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ray.h"

namespace engine {

// What a canvas needs from a camera: the mapping between the world and the screen. The camera component
// (engine/render) implements it; tests may implement it with a small fake.
//
// Screen points are pixels from the bottom-left corner. A canvas keeps only a weak hold on a camera that
// is an engine Object: once that object is destroyed the canvas reads as having no camera.
class ICanvasCamera {
public:
    virtual ~ICanvasCamera() = default;

    // (x, y) in pixels; z is the distance in front of the camera along its view direction.
    virtual glm::vec3 WorldToScreenPoint(const glm::vec3& world) const = 0;
    // The world point at pixel (x, y) and distance z in front of the camera.
    virtual glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const = 0;
    virtual Ray ScreenPointToRay(const glm::vec2& screen) const = 0;
    // Canvases seen through a camera of higher depth are drawn later, so they are on top for the pointer.
    virtual float CanvasCameraDepth() const { return 0.0f; }
};

} // namespace engine
