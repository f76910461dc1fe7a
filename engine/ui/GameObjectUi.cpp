/*
 * Makes game objects whose transform is a RectTransform, either new ones or existing ones
 * converted in place. Creation runs through the same conversion.
 */
#include "engine/ui/GameObjectUi.h"

#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

GameObject& GameObjectUi::Create(std::string name, Transform* parent) {
    GameObject& made = GameObject::Create(std::move(name), parent);
    EnsureRectTransform(made);
    return made;
}

RectTransform& GameObjectUi::EnsureRectTransform(GameObject& object) {
    if (auto* rect = dynamic_cast<RectTransform*>(&object.GetTransform())) return *rect;
    std::vector<RectTransform::Placement> placements;
    // The children's placements are recorded before the swap and restored after it, when the new
    // transform is in place.
    RectTransform::SaveChildren(object, placements);
    auto& rect = static_cast<RectTransform&>(object.ReplaceTransform(std::make_unique<RectTransform>()));
    RectTransform::Restore(placements);
    return rect;
}

} // namespace engine
