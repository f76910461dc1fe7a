/*
 * Places root canvases on the screen or before a camera, and answers which canvas, camera and
 * sorting order apply to a nested one. Enabled canvases sit in a per-engine list that
 * UpdateCanvases walks, while setters that affect placement call UpdatePlacement directly.
 * Placement settles the scale factor first, then the rectangle's size in canvas units, then its
 * world scale, rotation and position. Nested canvases are not placed; questions about them climb
 * the parent chain.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ComponentQuery.h"
#include "engine/ui/ICanvasCamera.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

Canvas::MainCameraLookup mainCameraLookup = nullptr;

// The enabled canvases of this engine, for placing the root ones each frame.
class CanvasRegistry : public EngineSubsystem {
public:
    // The raw pointer may be used only while the WeakLife beside it is alive.
    std::vector<std::pair<WeakLife, Canvas*>> canvases;
};

CanvasRegistry& Registry() {
    return Engine::Current().Get<CanvasRegistry>();
}

// The search starts at the parent, so a canvas on the object itself is not found, and disabled
// canvases are passed over.
const Canvas* NearestCanvasAbove(const GameObject& object) {
    for (const GameObject* p = object.Parent(); p; p = p->Parent())
        if (auto* c = ComponentQuery::FirstActive<Canvas>(*p)) return c;
    return nullptr;
}

// A zero divisor leaves the numerator as it is, so a parent flattened to zero scale still gives
// finite results.
glm::vec3 SafeDivide(const glm::vec3& a, const glm::vec3& b) {
    auto d = [](float x, float y) { return y == 0.0f ? x : x / y; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}

} // namespace

void Canvas::SetMainCameraLookup(MainCameraLookup lookup) {
    mainCameraLookup = lookup;
}

void Canvas::SetRenderMode(RenderMode value) {
    renderMode = value;
    UpdatePlacement();
}

void Canvas::SetScaleFactor(float value) {
    // The floor keeps the factor positive because UpdatePlacement divides the screen size by it.
    // On an enabled root canvas an active CanvasScaler replaces the value straight away.
    scaleFactor = std::max(value, 0.0001f);
    UpdatePlacement();
}

void Canvas::SetPlaneDistance(float value) {
    planeDistance = value;
    UpdatePlacement();
}

ICanvasCamera* Canvas::WorldCamera() const {
    if (!camera) return nullptr;
    // Only a camera that is an engine Object can be checked for life; one of another kind must be
    // cleared by its owner before it goes away.
    if (cameraIsObject && !engine::IsAlive(cameraLife)) return nullptr;
    return camera;
}

void Canvas::SetWorldCamera(ICanvasCamera* value) {
    camera = value;
    auto* object = dynamic_cast<Object*>(value);
    cameraIsObject = object != nullptr;
    cameraLife = object ? object->Lifetime() : WeakLife();
    UpdatePlacement();
}

ICanvasCamera* Canvas::EventCamera() const {
    const Canvas& root = RootCanvas();
    switch (root.renderMode) {
    case RenderMode::ScreenSpaceOverlay:
        return nullptr;
    case RenderMode::ScreenSpaceCamera:
        return root.WorldCamera();
    case RenderMode::WorldSpace:
        if (ICanvasCamera* cam = root.WorldCamera()) return cam;
        return mainCameraLookup ? mainCameraLookup() : nullptr;
    }
    return nullptr;
}

// Climbs until a canvas overrides sorting or has none above it. A nested canvas of order 5 without
// override, under a root of order 2, gives 2.
int Canvas::EffectiveSortingOrder() const {
    const Canvas* c = this;
    while (!c->overrideSorting) {
        const Canvas* above = NearestCanvasAbove(c->GetGameObject());
        if (!above) break;
        c = above;
    }
    return c->sortingOrder;
}

bool Canvas::IsRootCanvas() const {
    return NearestCanvasAbove(GetGameObject()) == nullptr;
}

const Canvas& Canvas::RootCanvas() const {
    const Canvas* c = this;
    while (const Canvas* above = NearestCanvasAbove(c->GetGameObject()))
        c = above;
    return *c;
}

Canvas& Canvas::RootCanvas() {
    return const_cast<Canvas&>(static_cast<const Canvas*>(this)->RootCanvas());
}

RectTransform& Canvas::GetRectTransform() const {
    return RectTransform::Of(*this);
}

engine::Rect Canvas::PixelRect() const {
    return engine::Rect(0.0f, 0.0f, static_cast<float>(Application::ScreenWidth()),
                        static_cast<float>(Application::ScreenHeight()));
}

void Canvas::Awake() {
    GetRectTransform();
}

void Canvas::OnEnable() {
    auto& list = Registry().canvases;
    list.emplace_back(Lifetime(), this);
    LayoutRebuilder::Current(); // the layout pass places canvases from the next frame on
    UpdatePlacement();
}

void Canvas::OnDisable() {
    auto& list = Registry().canvases;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& e) { return e.second == this; }),
               list.end());
}

void Canvas::UpdatePlacement() {
    if (!IsActiveAndEnabled() || !IsRootCanvas()) return;
    float width = static_cast<float>(Application::ScreenWidth());
    float height = static_cast<float>(Application::ScreenHeight());
    // This runs before the world-space exit below, so a scaler sets the factor in that mode too,
    // though the rectangle is left alone.
    if (auto* scaler = ComponentQuery::FirstActive<CanvasScaler>(GetGameObject())) {
        scaleFactor = std::max(scaler->ComputeScaleFactor({width, height}), 0.0001f);
        referencePixelsPerUnit = scaler->ReferencePixelsPerUnit();
    }
    if (renderMode == RenderMode::WorldSpace || width <= 0.0f || height <= 0.0f) return;

    RectTransform& rect = GetRectTransform();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({0.0f, 0.0f});
    rect.SetPivot({0.5f, 0.5f});
    // A 1080 by 1920 screen at factor 2 gives a 540 by 960 rectangle, which the scale of 2 set
    // below stretches back over the screen.
    rect.SetSizeDelta(glm::vec2(width, height) / scaleFactor);

    glm::vec3 position(width * 0.5f, height * 0.5f, 0.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    float worldScale = scaleFactor;
    ICanvasCamera* cam = renderMode == RenderMode::ScreenSpaceCamera ? WorldCamera() : nullptr;
    if (cam) {
        position = cam->ScreenToWorldPoint({width * 0.5f, height * 0.5f, planeDistance});
        // Both samples run from the centre to an edge, so the length of right covers half the
        // screen width. If it is 5.4 world units on a 1080 pixel screen, one pixel is 5.4 / 540 =
        // 0.01 units.
        glm::vec3 right = cam->ScreenToWorldPoint({width, height * 0.5f, planeDistance}) - position;
        glm::vec3 up = cam->ScreenToWorldPoint({width * 0.5f, height, planeDistance}) - position;
        float pixel = glm::length(right) / (width * 0.5f);
        // Vectors of almost no length cannot be normalized, so the unrotated pose and plain scale
        // factor stay in that case.
        if (pixel > 1e-9f && glm::length(up) > 1e-9f) {
            glm::vec3 r = glm::normalize(right), u = glm::normalize(up);
            rotation = glm::quat_cast(glm::mat3(r, u, glm::normalize(glm::cross(r, u))));
            worldScale = pixel * scaleFactor;
        }
    }
    Transform* parent = rect.Parent();
    glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
    // Dividing by the parent's scale makes the world scale come out as wanted: 1 under a parent
    // scaled by 2 needs a local 0.5.
    glm::vec3 localScale = SafeDivide(glm::vec3(worldScale), parentScale);
    if (rect.LocalScale() != localScale) rect.SetLocalScale(localScale);
    if (rect.Rotation() != rotation) rect.SetRotation(rotation);
    if (rect.Position() != position) rect.SetPosition(position);
}

void Canvas::UpdateCanvases() {
    auto& list = Registry().canvases;
    list.erase(
        std::remove_if(list.begin(), list.end(), [](const auto& e) { return !engine::IsAlive(e.first); }),
        list.end());
    // Iterates over a copy because placement calls into scalers and cameras, and a canvas enabled
    // or disabled meanwhile would change the list. The life is checked again for the same reason.
    auto snapshot = list;
    for (auto& [life, canvas] : snapshot)
        if (engine::IsAlive(life)) canvas->UpdatePlacement();
}

} // namespace engine
