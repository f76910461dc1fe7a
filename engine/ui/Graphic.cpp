/*
 * Base behaviour shared by drawn elements: it finds the canvas, combines alpha and reports layout
 * changes. Enabling and disabling both mark the layout, because an element that appears or
 * vanishes can change the sizes around it.
 */
#include "engine/ui/Graphic.h"
#include "engine/scene/GameObject.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentQuery.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Searched afresh on each call, so nothing cached can go stale when the object is moved.
Canvas* Graphic::GetCanvas() const {
    for (const GameObject* go = &GetGameObject(); go; go = go->Parent())
        if (auto* c = ComponentQuery::FirstActive<Canvas>(*go)) return c;
    return nullptr;
}

RectTransform& Graphic::GetRectTransform() const {
    return RectTransform::Of(*this);
}

float Graphic::EffectiveAlpha() const {
    return color.a * CanvasGroup::CumulativeAlpha(GetGameObject());
}

void Graphic::Awake() {
    GetRectTransform();
}
void Graphic::OnEnable() {
    SetLayoutDirty();
}
void Graphic::OnDisable() {
    SetLayoutDirty();
}

void Graphic::SetLayoutDirty() {
    LayoutRebuilder::MarkLayoutOf(*this);
}

} // namespace engine
