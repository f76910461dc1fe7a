/*
 * Tracks the enabled cameras and converts points between world, camera, viewport and screen space.
 * The conversions chain through those spaces in either direction, with z carrying the depth in
 * front of the camera throughout. The registry is created when a camera is enabled and elsewhere
 * only looked up, so without one the queries give null, an empty list or zero. Pixel size comes
 * from the target texture when there is one, else from the screen, and feeds both the aspect and
 * the screen conversions.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Application.h"
#include "engine/core/Mathf.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// The enabled cameras of one engine, in the order they were enabled.
class CameraRegistry : public EngineSubsystem {
public:
    // World and camera canvases without a camera of their own hit-test through the main camera.
    CameraRegistry() {
        // Installed along with the registry, so when a camera is first enabled. The lambda
        // captures nothing and asks for the main camera at each lookup.
        Canvas::SetMainCameraLookup([]() -> ICanvasCamera* { return Camera::Main(); });
    }

    std::vector<Camera*> enabled;

    void Remove(const Camera* camera) { std::erase(enabled, camera); }
};

// Looks up without creating, so a camera destroyed during teardown does not bring a registry back
// into being.
CameraRegistry* ExistingRegistry() {
    return Engine::Find<CameraRegistry>();
}

// Keeps a perspective divide finite for points on the camera plane.
float SafeDepth(float z) {
    // The sign is kept, so points just behind the camera stay behind it: -1e-8 becomes -1e-6,
    // while 0 becomes 1e-6.
    constexpr float minDepth = 1e-6f;
    if (std::fabs(z) >= minDepth) return z;
    return z < 0.0f ? -minDepth : minDepth;
}

} // namespace

Camera::Camera() = default;

Camera::~Camera() {
    // The world tears down without OnDisable; leave no dangling entry.
    if (CameraRegistry* registry = ExistingRegistry()) registry->Remove(this);
}

void Camera::OnEnable() {
    auto& registry = Engine::Current().Get<CameraRegistry>();
    // Removing first keeps one entry per camera and puts a camera enabled again at the end of the
    // order.
    registry.Remove(this);
    registry.enabled.push_back(this);
}

void Camera::OnDisable() {
    if (CameraRegistry* registry = ExistingRegistry()) registry->Remove(this);
}

Camera* Camera::Main() {
    CameraRegistry* registry = ExistingRegistry();
    if (!registry) return nullptr;
    // With several tagged cameras the one enabled earliest wins; disabling and enabling it again
    // moves it behind the others.
    for (Camera* camera : registry->enabled)
        if (camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    CameraRegistry* registry = ExistingRegistry();
    return registry ? registry->enabled : std::vector<Camera*>{};
}

int Camera::AllCamerasCount() {
    CameraRegistry* registry = ExistingRegistry();
    return registry ? static_cast<int>(registry->enabled.size()) : 0;
}

void Camera::SetFieldOfView(float degrees) {
    // Half the angle goes through tan: 180 degrees would make the view height unbounded, and 0
    // would make it zero, which CameraToViewport divides by.
    fieldOfView = std::clamp(degrees, 1e-5f, 179.0f);
}

float Camera::Aspect() const {
    // An explicit aspect wins over the pixel size. Otherwise 1920 by 1080 gives about 1.78, and a
    // height of zero gives 1 instead of a division by zero.
    if (aspect) return *aspect;
    const int h = PixelHeight();
    return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.0f;
}

int Camera::PixelWidth() const {
    if (const RenderTexture* t = targetTexture.Get()) return t->Width();
    return Application::ScreenWidth();
}
int Camera::PixelHeight() const {
    if (const RenderTexture* t = targetTexture.Get()) return t->Height();
    return Application::ScreenHeight();
}

// --- overlay stack

std::vector<Camera*> Camera::CameraStack() const {
    std::vector<Camera*> out;
    for (const auto& ref : stack)
        if (Camera* camera = ref.Get()) out.push_back(camera);
    return out;
}

bool Camera::AddToStack(Camera* overlay) {
    if (!overlay || overlay == this || StackContains(overlay)) return false;
    // References to destroyed cameras are cleared out only on a successful add; until then
    // CameraStack skips them.
    std::erase_if(stack, [](const Ref<Camera>& r) { return !r; });
    stack.emplace_back(overlay);
    return true;
}

bool Camera::RemoveFromStack(const Camera* overlay) {
    if (!overlay) return false;
    auto it = std::find_if(stack.begin(), stack.end(),
                           [overlay](const Ref<Camera>& r) { return r.Get() == overlay; });
    if (it == stack.end()) return false;
    stack.erase(it);
    return true;
}

bool Camera::StackContains(const Camera* overlay) const {
    return overlay && std::any_of(stack.begin(), stack.end(),
                                  [overlay](const Ref<Camera>& r) { return r.Get() == overlay; });
}

// --- matrices

glm::mat4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // Built from position and rotation alone, so the transform's scale does not affect the view,
    // in agreement with WorldToCamera.
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float a = Aspect();
    if (orthographic) {
        const float s = orthographicSize;
        // The view space is left-handed with z pointing forward, and clip depth runs from -1 to 1.
        // The size is half the height: 5 at an aspect of 2 covers -10 to 10 across and -5 to 5 up.
        return glm::orthoLH_NO(-s * a, s * a, -s, s, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(fieldOfView * Mathf::Deg2Rad, a, nearClipPlane, farClipPlane);
}

// --- conversions

glm::vec3 Camera::WorldToCamera(const glm::vec3& world) const {
    const Transform& t = GetTransform();
    return glm::inverse(t.Rotation()) * (world - t.Position());
}

glm::vec3 Camera::CameraToWorld(const glm::vec3& camera) const {
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * camera;
}

glm::vec3 Camera::CameraToViewport(const glm::vec3& p) const {
    const float a = Aspect();
    float halfHeight = orthographicSize;
    // Half the visible height at the point's depth. At 90 degrees and z = 10 it is 10, so y = 5
    // maps to 0.5 + 0.25 = 0.75. The returned z is the original depth, not the guarded one.
    if (!orthographic) halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * SafeDepth(p.z);
    return {0.5f + 0.5f * p.x / (halfHeight * a), 0.5f + 0.5f * p.y / halfHeight, p.z};
}

glm::vec3 Camera::ViewportToCamera(const glm::vec3& v) const {
    const float a = Aspect();
    float halfHeight = orthographicSize;
    // The inverse of CameraToViewport multiplies by the depth, so it needs no guard. In
    // perspective a depth of 0 collapses every viewport point onto the camera's position.
    if (!orthographic) halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * v.z;
    return {(v.x * 2.0f - 1.0f) * halfHeight * a, (v.y * 2.0f - 1.0f) * halfHeight, v.z};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    return CameraToViewport(WorldToCamera(world));
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    return CameraToWorld(ViewportToCamera(viewport));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    // At least 1, so a zero-sized target does not divide by zero; ViewportToScreenPoint multiplies
    // and needs no such limit.
    const float w = static_cast<float>(std::max(1, PixelWidth()));
    const float h = static_cast<float>(std::max(1, PixelHeight()));
    return {screen.x / w, screen.y / h, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()),
            viewport.z};
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    const glm::vec3 origin = ViewportToWorldPoint(glm::vec3(viewport, nearClipPlane));
    const Transform& t = GetTransform();
    // Orthographic rays are parallel and differ only in origin, while perspective rays fan out
    // from the camera's position. Both start on the near plane.
    if (orthographic) return Ray(origin, t.Forward());
    // Through the point at depth 1, so a near plane of 0 still has a direction.
    return Ray(origin, ViewportToWorldPoint(glm::vec3(viewport, 1.0f)) - t.Position());
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return ViewportPointToRay(glm::vec2(ScreenToViewportPoint(glm::vec3(screen, 0.0f))));
}

bool Camera::Draws(const GameObject& object) const {
    if (!IsActiveAndEnabled() || !object.ActiveInHierarchy()) return false;
    const int layer = object.Layer();
    // The range is tested before the shift, which is undefined for a negative count or one of 32
    // and more. Layer 5 tests the mask bit with value 32.
    return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0;
}

} // namespace engine
