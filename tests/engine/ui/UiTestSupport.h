#pragma once

#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/ICanvasCamera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/VectorAsserts.h"

namespace engine::uitest {

// UI positions are in canvas units, so a thousandth is well below anything a test tells apart.
inline ::testing::AssertionResult Near(const glm::vec2& actual, const glm::vec2& expected,
                                       float tolerance = 1e-3f) {
    return engine::testing::VecNear(actual, expected, tolerance);
}
inline ::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected,
                                       float tolerance = 1e-3f) {
    return engine::testing::VecNear(actual, expected, tolerance);
}

// A pinhole camera at its object's position looking along +z (no rotation), with a focal length in
// pixels, on the headless 1080×1920 screen.
class FakeCamera : public Behaviour, public ICanvasCamera {
public:
    float focal = 1000.0f;
    float depth = 0.0f;
    glm::vec2 screen{1080.0f, 1920.0f};

    glm::vec3 Eye() const { return GetTransform().Position(); }
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const override {
        glm::vec3 p = world - Eye();
        return {focal * p.x / p.z + screen.x * 0.5f, focal * p.y / p.z + screen.y * 0.5f, p.z};
    }
    glm::vec3 ScreenToWorldPoint(const glm::vec3& s) const override {
        return Eye() +
               glm::vec3((s.x - screen.x * 0.5f) * s.z / focal, (s.y - screen.y * 0.5f) * s.z / focal, s.z);
    }
    Ray ScreenPointToRay(const glm::vec2& s) const override {
        return Ray(Eye(), glm::vec3((s.x - screen.x * 0.5f) / focal, (s.y - screen.y * 0.5f) / focal, 1.0f));
    }
    float CanvasCameraDepth() const override { return depth; }
};

// A root overlay canvas with a scaler and a raycaster, covering the 1080×1920 headless screen at scale 1.
inline Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject& go = GameObjectUi::Create(name);
    go.AddComponent<CanvasScaler>();
    Canvas& canvas = go.AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    go.AddComponent<GraphicRaycaster>();
    return canvas;
}

// A UI object under parent, anchored at the parent's lower-left corner with its lower-left corner at
// (x, y): in an overlay canvas of scale 1 its rectangle is the screen area (x, y, w, h).
inline RectTransform& MakeRect(Transform& parent, const std::string& name, float x, float y, float w,
                               float h) {
    RectTransform& rect = GameObjectUi::EnsureRectTransform(GameObjectUi::Create(name, &parent));
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetSizeDelta({w, h});
    rect.SetAnchoredPosition({x, y});
    return rect;
}

inline Image& MakeImage(Transform& parent, const std::string& name, float x, float y, float w, float h) {
    return MakeRect(parent, name, x, y, w, h).GetGameObject().AddComponent<Image>();
}

} // namespace engine::uitest
