#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace engine {
class Camera;
class Canvas;
class Component;
class MeshFilter;
} // namespace engine

namespace templ {

class ComponentExtensions {
public:
    // The position over world_position relative to the canvas's centre, in the canvas's units, as seen by
    // camera (the scene's main camera when none is given; zero when there is none).
    static glm::vec2 WorldToCanvas(const engine::Canvas& canvas, const glm::vec3& world_position,
                                   const engine::Camera* camera = nullptr);
    static glm::vec2 WorldToRootCanvas(const engine::Canvas& canvas, const glm::vec3& world_position,
                                       const engine::Camera* camera = nullptr);

    // Every vertex colour of the mesh filter's own mesh on comp's object; nothing without one.
    static void ChangeMeshColor(engine::Component& comp, const engine::Color& color);
    static void ChangeMeshColor(engine::Component& comp, const engine::Color32& color);
    // The code read as 0xRRGGBBAA.
    static void ChangeMeshColor(engine::Component& comp, std::uint32_t colorCode);
    // The first vertex colour of the filter's mesh; white without a mesh or vertex colours.
    static engine::Color GetMeshColor(engine::MeshFilter& meshFilter);
};

} // namespace templ
