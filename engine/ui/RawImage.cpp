/*
 * Fits a raw image's rectangle to the part of the texture it shows.
 */
#include "engine/ui/RawImage.h"
#include "engine/scene/GameObject.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Texture.h"

namespace engine {

void RawImage::SetNativeSize() {
    Texture* t = texture.Get();
    if (!t) return;
    RectTransform& rect = GetRectTransform();
    // With the anchors together, sizeDelta is the whole size.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta(
        {static_cast<float>(t->Width()) * uvRect.width, static_cast<float>(t->Height()) * uvRect.height});
}

} // namespace engine
