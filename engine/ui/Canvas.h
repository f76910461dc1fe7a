#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class ICanvasCamera;
class RectTransform;

enum class RenderMode {
    // Drawn over everything in screen pixels: the root rectangle covers the screen, origin bottom left,
    // world units are pixels.
    ScreenSpaceOverlay,
    // Like overlay, but placed `planeDistance` in front of the world camera, filling its view; without a
    // camera it behaves as an overlay canvas.
    ScreenSpaceCamera,
    // A rectangle placed in the world by hand; the pointer reaches it through the world camera (or the
    // main camera when none is set).
    WorldSpace,
};

// The root of a UI tree: graphics belong to the nearest enabled canvas above them. A root canvas in a
// screen-space mode drives its own RectTransform: size = screen size / scale factor, scale = the scale
// factor (for camera mode: the world size of a pixel at the plane distance times the scale factor), pivot
// in the centre. The placement is refreshed at the start of the frame's layout pass, before pointer
// routing, and when a setting changes. The scale factor comes from a CanvasScaler on the same object when
// there is an enabled one, else from SetScaleFactor (default 1).
//
// Drawing and pointer order: overlay canvases above the others; then by camera depth; then by sorting
// order (a nested canvas uses its own only with override sorting, else it is drawn with the canvas above
// it); then in hierarchy order, later on top.
class Canvas : public Behaviour {
public:
    RenderMode GetRenderMode() const { return renderMode; }
    void SetRenderMode(RenderMode value);
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    bool OverrideSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool value) { overrideSorting = value; }
    // The order this canvas is drawn with: its own for root canvases and those that override sorting,
    // otherwise the order of the canvas above.
    int EffectiveSortingOrder() const;

    float ScaleFactor() const { return scaleFactor; }
    void SetScaleFactor(float value);
    // Sprite pixels per canvas unit at a sprite's own pixels-per-unit of the same value.
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit = value; }

    // The camera of camera and world modes; null when none is set or it has been destroyed. A camera
    // that is an engine Object is held weakly.
    ICanvasCamera* WorldCamera() const;
    void SetWorldCamera(ICanvasCamera* camera);
    float PlaneDistance() const { return planeDistance; }
    void SetPlaneDistance(float value);

    // The camera a screen point is mapped through for this canvas's root: null for screen-space canvases
    // without a camera (the point is then taken as a position in the canvas's world units).
    ICanvasCamera* EventCamera() const;

    bool IsRootCanvas() const;
    // The topmost enabled canvas at or above this one.
    Canvas& RootCanvas();
    const Canvas& RootCanvas() const;
    RectTransform& GetRectTransform() const;
    // The screen area a screen-space canvas covers.
    engine::Rect PixelRect() const;

    // Places this canvas now when it is a screen-space root (see the class comment).
    void UpdatePlacement();
    // Places every enabled root canvas; the layout pass and pointer routing call it.
    static void UpdateCanvases();

    // How world-mode canvases without a camera find the scene's main camera. Set by the camera module;
    // until then such canvases receive no pointer.
    using MainCameraLookup = ICanvasCamera* (*)();
    static void SetMainCameraLookup(MainCameraLookup lookup);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    float scaleFactor = 1.0f;
    float referencePixelsPerUnit = 100.0f;
    float planeDistance = 100.0f;
    ICanvasCamera* camera = nullptr;
    WeakLife cameraLife;
    bool cameraIsObject = false;
};

} // namespace engine
