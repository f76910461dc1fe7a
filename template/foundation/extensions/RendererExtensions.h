#pragma once

namespace engine {
class Camera;
class Renderer;
} // namespace engine

namespace templ {

class RendererExtensions {
public:
    // True when the renderer's world box meets the inside of the camera's six frustum planes.
    static bool IsVisibleFrom(const engine::Renderer& renderer, const engine::Camera& camera);
};

} // namespace templ
