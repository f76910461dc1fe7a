/*
 * Holds an image's sprite and type and derives its layout sizes from them. Sizes in sprite pixels
 * are divided by PixelsPerUnit, which depends on both the sprite and the canvas found above.
 */
#include "engine/ui/Image.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace engine {

void Image::SetSprite(Sprite* value) {
    if (sprite.Get() == value) return;
    sprite = Ref<Sprite>(value);
    SetLayoutDirty();
}

// The type matters to layout because only sliced images have a non-zero minimum size.
void Image::SetType(ImageType value) {
    if (type == value) return;
    type = value;
    SetLayoutDirty();
}

// Does not mark the layout, since no size here depends on the fill.
void Image::SetFillAmount(float value) {
    fillAmount = std::clamp(value, 0.0f, 1.0f);
}

// A sprite of 200 pixels per unit on a canvas with reference 100 gives 2, so 64 sprite pixels
// become 32 canvas units.
float Image::PixelsPerUnit() const {
    Sprite* s = sprite.Get();
    float spritePixels = s ? s->PixelsPerUnit() : 100.0f;
    Canvas* canvas = GetCanvas();
    float reference = canvas ? canvas->ReferencePixelsPerUnit() : 100.0f;
    return spritePixels / reference;
}

float Image::Preferred(int axis) const {
    Sprite* s = sprite.Get();
    if (!s) return 0.0f;
    return s->Size()[axis] / PixelsPerUnit();
}

float Image::PreferredWidth() const {
    return Preferred(0);
}
float Image::PreferredHeight() const {
    return Preferred(1);
}

float Image::MinWidth() const {
    Sprite* s = sprite.Get();
    if (!s || type != ImageType::Sliced) return 0.0f;
    return (s->Border().x + s->Border().z) / PixelsPerUnit();
}

float Image::MinHeight() const {
    Sprite* s = sprite.Get();
    if (!s || type != ImageType::Sliced) return 0.0f;
    return (s->Border().y + s->Border().w) / PixelsPerUnit();
}

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform& rect = GetRectTransform();
    // With both anchors at one point, the size delta set next is the whole size.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta({Preferred(0), Preferred(1)});
}

} // namespace engine
