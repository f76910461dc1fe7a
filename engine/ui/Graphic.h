#pragma once

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Canvas;
class ICanvasCamera;
class RectTransform;

// Base of everything a canvas draws: a rectangle with a colour. Only enabled graphics on active objects
// are drawn and hit by the pointer, and only those with raycastTarget set are hit. A graphic belongs to
// the nearest enabled canvas above it (or on its own object).
//
// State only: a later view draws the colour times the canvas groups' alpha (EffectiveAlpha).
class Graphic : public Behaviour {
public:
    const Color& GetColor() const { return color; }
    virtual void SetColor(const Color& value) { color = value; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }
    // Whether masks above it clip it (Mask); set by default.
    bool Maskable() const { return maskable; }
    void SetMaskable(bool value) { maskable = value; }

    Canvas* GetCanvas() const;
    RectTransform& GetRectTransform() const;
    // The colour's alpha times the canvas groups' cumulative alpha.
    float EffectiveAlpha() const;

    // A further test after the rectangle test, for shapes that are not the whole rectangle.
    virtual bool IsRaycastLocationValid(const glm::vec2& /*screenPoint*/,
                                        const ICanvasCamera* /*camera*/) const {
        return true;
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The graphic's layout sizes changed: its layout root is laid out again in the frame's layout pass.
    void SetLayoutDirty();

private:
    Color color = Color::White;
    bool raycastTarget = true;
    bool maskable = true;
};

} // namespace engine
