/*
 * Converts between world, screen, viewport and canvas positions for a given camera, and answers
 * visibility queries by forwarding to the transform and vector helpers. The plane functions build
 * on one another: a screen point becomes a viewport point, then a pair of view angles, then an
 * offset in the camera's local space that its transform carries into the world. The functions keep
 * no state.
 */
#include "template/foundation/extensions/CameraExtensions.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ICanvasCamera.h"
#include "engine/ui/RectTransform.h"
#include "template/foundation/extensions/TransformExtensions.h"
#include "template/foundation/extensions/Vector3Extensions.h"

namespace templ {

namespace {

constexpr float kRad2Deg = engine::Mathf::Rad2Deg;
constexpr float kDeg2Rad = engine::Mathf::Deg2Rad;

// The point of the rectangle's plane under the screen point, in the rectangle's local space. Without a
// camera the screen point is taken as a world position (screen-space canvases are in pixels).
glm::vec2 ScreenPointToLocalPointInRectangle(const engine::RectTransform& rect, const glm::vec2& screen,
                                             const engine::ICanvasCamera* camera) {
    // Without a camera the ray starts at z = -1 and runs along +z, so it keeps the screen point's
    // x and y.
    engine::Ray ray = camera ? camera->ScreenPointToRay(screen)
                             : engine::Ray(glm::vec3(screen.x, screen.y, -1.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    const glm::vec3 normal = rect.Forward();
    const float facing = glm::dot(ray.Direction(), normal);
    // A ray nearly parallel to the plane has no usable intersection, and dividing by facing would
    // blow up; the rectangle's local origin is returned instead.
    if (std::fabs(facing) < 1e-6f) return glm::vec2(0.0f);
    const float distance = glm::dot(rect.Position() - ray.Origin(), normal) / facing;
    return glm::vec2(rect.InverseTransformPoint(ray.GetPoint(distance)));
}

} // namespace

bool CameraExtensions::CanSee(const engine::Camera& camera, const engine::Transform* transform) {
    return TransformExtensions::IsVisibleToCamera(transform, &camera);
}

bool CameraExtensions::CanSee(const engine::Camera& camera, const glm::vec3& pos) {
    return Vector3Extensions::IsVisibleToCamera(pos, &camera);
}

glm::vec3 CameraExtensions::WorldToScreenSpace(const engine::Camera& camera,
                                               const engine::Canvas& targetCanvas,
                                               const glm::vec3& worldPos) {
    const glm::vec3 s = camera.WorldToScreenPoint(worldPos);
    const engine::RectTransform& rect = targetCanvas.GetRectTransform();
    const glm::vec2 l =
        ScreenPointToLocalPointInRectangle(rect, glm::vec2(s.x, s.y), targetCanvas.WorldCamera());
    return rect.TransformPoint(glm::vec3(l.x, l.y, 0.0f));
}

glm::vec2 CameraExtensions::ViewportPointToAngle(const engine::Camera& camera, const glm::vec2& viewport) {
    const float f = camera.FieldOfView();
    const float a = camera.Aspect();
    // Horizontal field of view in degrees, from the vertical one and the aspect ratio: 60 degrees
    // at 16:9 gives 2 * atan(1.778 * 0.577), about 91.5.
    const float h = std::atan(a * std::tan(f * 0.5f * kDeg2Rad)) * kRad2Deg * 2.0f;
    // Viewport 0..1 is remapped to -1..1 around the centre, so 0.5 gives angle 0 and 1 gives half
    // the field of view.
    const float ax = std::atan((viewport.x - 0.5f) * 2.0f * std::tan(h * 0.5f * kDeg2Rad));
    const float ay = std::atan((viewport.y - 0.5f) * 2.0f * std::tan(f * 0.5f * kDeg2Rad));
    return glm::vec2(ax * kRad2Deg * kDeg2Rad, ay * kRad2Deg * kDeg2Rad);
}

glm::vec3 CameraExtensions::ViewportToWorldPlanePoint(const engine::Camera& camera, float zDepth,
                                                      const glm::vec2& viewport) {
    const glm::vec2 angles = ViewportPointToAngle(camera, viewport);
    // The sideways offset grows with depth: an angle whose tangent is 1 lands 10 units off axis at
    // zDepth 10.
    return camera.GetTransform().TransformPoint(
        glm::vec3(std::tan(angles.x) * zDepth, std::tan(angles.y) * zDepth, zDepth));
}

glm::vec3 CameraExtensions::ScreenToWorldPlanePoint(const engine::Camera& camera, float zDepth,
                                                    const glm::vec3& screen) {
    const engine::Camera* main = engine::Camera::Main();
    const glm::vec3 viewport = (main ? *main : camera).ScreenToViewportPoint(screen);
    return ViewportToWorldPlanePoint(camera, zDepth, glm::vec2(viewport.x, viewport.y));
}

float CameraExtensions::CameraToPointDepth(const engine::Camera& cam, const glm::vec3& point) {
    // Negative for a point behind the camera. Passed as zDepth to ViewportToWorldPlanePoint, the
    // result selects the plane through this point.
    return cam.GetTransform().InverseTransformPoint(point).z;
}

float CameraExtensions::AngleProportion(float angle, float proportion) {
    // Scaling the tangent scales the extent on a view plane, not the angle itself: 45 degrees at
    // proportion 0.5 gives about 26.6, not 22.5.
    return std::atan(std::tan(angle * kDeg2Rad) * proportion) * kRad2Deg;
}

} // namespace templ
