#pragma once

#include <glm/glm.hpp>

namespace engine {
class Camera;
class Canvas;
class Transform;
} // namespace engine

namespace templ {

class CameraExtensions {
public:
    static bool CanSee(const engine::Camera& camera, const engine::Transform* transform);
    static bool CanSee(const engine::Camera& camera, const glm::vec3& pos);
    // The world point on targetCanvas that lies over worldPos as seen through camera: the camera's screen
    // point, mapped into the canvas's rectangle through the canvas's own camera, put back into the world.
    static glm::vec3 WorldToScreenSpace(const engine::Camera& camera, const engine::Canvas& targetCanvas,
                                        const glm::vec3& worldPos);
    // The horizontal and vertical angles (radians) of the ray through the viewport point.
    static glm::vec2 ViewportPointToAngle(const engine::Camera& camera, const glm::vec2& viewport);
    // The world point under the viewport point on the plane zDepth in front of the camera.
    static glm::vec3 ViewportToWorldPlanePoint(const engine::Camera& camera, float zDepth,
                                               const glm::vec2& viewport);
    // The screen point made a viewport point by the scene's main camera (camera itself when there is none),
    // then ViewportToWorldPlanePoint on camera.
    static glm::vec3 ScreenToWorldPlanePoint(const engine::Camera& camera, float zDepth,
                                             const glm::vec3& screen);
    // The point's depth along the camera's view direction (z in the camera's local space).
    static float CameraToPointDepth(const engine::Camera& cam, const glm::vec3& point);
    // atan(tan(angle) * proportion), in degrees.
    static float AngleProportion(float angle, float proportion);
};

} // namespace templ
