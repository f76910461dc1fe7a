#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Ray.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/ICanvasCamera.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
// A base camera renders the scene; overlay cameras render on top of it, in its stack's order.
enum class CameraRenderType { Base, Overlay };

// A view of the world. Left-handed, Y up: the camera looks along its transform's +Z, with +X to the right
// of the picture and +Y up. Only the transform's position and rotation count (not its scale).
//
// Spaces:
//   screen   pixels, origin at the bottom-left of the screen, up to (ScreenWidth, ScreenHeight);
//   viewport 0..1 over the same area;
//   z        of a screen or viewport point is the depth: the distance in world units along the view
//            direction (positive in front of the camera).
// The camera covers the whole screen (Application::ScreenWidth/Height); its aspect follows the screen
// unless SetAspect fixes it.
//
// Cameras tagged "MainCamera" (GameObject tag) answer Camera::Main(); "UICamera" is the UI's. As an
// ICanvasCamera it is the event camera of camera-mode and world canvases.
class Camera : public Behaviour, public ICanvasCamera {
public:
    Camera();
    ~Camera() override;

    // The first enabled camera tagged "MainCamera", in the order they were enabled; null when none.
    static Camera* Main();
    // Enabled cameras in the order they were enabled.
    static std::vector<Camera*> AllCameras();
    static int AllCamerasCount();

    // --- projection
    bool Orthographic() const { return orthographic; }
    void SetOrthographic(bool value) { orthographic = value; }
    // Vertical, in degrees (perspective). Clamped to [1e-5, 179].
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees);
    // Half the vertical size of the view in world units (orthographic).
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float value) { orthographicSize = value; }
    float NearClipPlane() const { return nearClipPlane; }
    void SetNearClipPlane(float value) { nearClipPlane = value; }
    float FarClipPlane() const { return farClipPlane; }
    void SetFarClipPlane(float value) { farClipPlane = value; }
    // Width over height: the screen's unless set.
    float Aspect() const;
    void SetAspect(float value) { aspect = value; }
    void ResetAspect() { aspect.reset(); }
    int PixelWidth() const;
    int PixelHeight() const;

    // --- rendering state
    // Layers rendered, one bit per layer; all by default.
    int CullingMask() const { return cullingMask; }
    void SetCullingMask(int mask) { cullingMask = mask; }
    // Whether this camera draws the object: it is enabled, and the object is active with its layer in the
    // culling mask.
    bool Draws(const GameObject& object) const;
    // Lower depths render first.
    float Depth() const { return depth; }
    void SetDepth(float value) { depth = value; }
    CameraClearFlags ClearFlags() const { return clearFlags; }
    void SetClearFlags(CameraClearFlags value) { clearFlags = value; }
    Color BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(const Color& value) { backgroundColor = value; }
    CameraRenderType RenderType() const { return renderType; }
    void SetRenderType(CameraRenderType value) { renderType = value; }

    // Where the camera draws: a render texture (held weakly), or the screen when null. A camera with a
    // target is drawn before those on the screen, and its pixel size and aspect are the texture's.
    RenderTexture* TargetTexture() const { return targetTexture.Get(); }
    void SetTargetTexture(RenderTexture* value) { targetTexture = value; }

    // The overlay cameras drawn over this one, in order; destroyed cameras drop out.
    std::vector<Camera*> CameraStack() const;
    // Appends unless already there; false when it was there (or is this camera, or null).
    bool AddToStack(Camera* overlay);
    bool RemoveFromStack(const Camera* overlay);
    bool StackContains(const Camera* overlay) const;
    void ClearStack() { stack.clear(); }

    // --- matrices
    // World to camera space (+Z forward, left-handed), and camera space to clip space ([-1, 1] in x, y
    // and z between the near and far planes).
    glm::mat4 WorldToCameraMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    // --- conversions
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const override;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // The world point at depth z (of the argument) under the screen or viewport point.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const override;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // From the near plane through the point: away from the camera position (perspective), or along the
    // view direction (orthographic). The z of the argument is ignored.
    Ray ScreenPointToRay(const glm::vec2& screen) const override;
    Ray ScreenPointToRay(const glm::vec3& screen) const { return ScreenPointToRay(glm::vec2(screen)); }
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
    Ray ViewportPointToRay(const glm::vec3& viewport) const {
        return ViewportPointToRay(glm::vec2(viewport));
    }

    float CanvasCameraDepth() const override { return depth; }

    void OnEnable() override;
    void OnDisable() override;

private:
    // Camera space at depth z from a viewport point, and back.
    glm::vec3 ViewportToCamera(const glm::vec3& viewport) const;
    glm::vec3 CameraToViewport(const glm::vec3& camera) const;
    glm::vec3 CameraToWorld(const glm::vec3& camera) const;
    glm::vec3 WorldToCamera(const glm::vec3& world) const;

    bool orthographic = false;
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    std::optional<float> aspect;
    int cullingMask = ~0;
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraRenderType renderType = CameraRenderType::Base;
    std::vector<Ref<Camera>> stack;
    Ref<RenderTexture> targetTexture;
};

} // namespace engine
