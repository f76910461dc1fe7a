#include "engine/ui/LayoutElement.h"
#include "engine/scene/GameObject.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::SetDirty() {
    if (!HasGameObject() || !GetGameObject().ActiveInHierarchy()) return;
    LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(*this));
}

} // namespace engine
