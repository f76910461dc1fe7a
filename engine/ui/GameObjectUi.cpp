#include "engine/scene/GameObject.h"

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

// The UI half of GameObject: making objects whose transform is a RectTransform. It lives with the UI so
// that the scene code needs nothing of it.
namespace engine {

GameObject& GameObject::CreateUI(std::string name, Transform* parent) {
    GameObject& made = World::Current().CreateObject(std::move(name), parent, nullptr);
    made.EnsureRectTransform();
    return made;
}

RectTransform& GameObject::EnsureRectTransform() {
    if (auto* rect = dynamic_cast<RectTransform*>(transform)) return *rect;
    std::vector<RectTransform::Placement> placements;
    RectTransform::SaveChildren(*this, placements);
    auto made = std::make_unique<RectTransform>();
    RectTransform& rect = *made;
    rect.gameObject = this;
    rect.transform = &rect;
    rect.localPosition = transform->localPosition;
    rect.localRotation = transform->localRotation;
    rect.localScale = transform->localScale;
    // The transform is always the first component.
    std::unique_ptr<Component> old = std::move(components.front());
    old->MarkDead();
    components.front() = std::move(made);
    transform = &rect;
    // Every component keeps a shortcut to its object's transform.
    for (auto& c : components)
        c->transform = &rect;
    old.reset();
    for (auto& child : children)
        child->transform->MarkDirty();
    RectTransform::Restore(placements);
    return rect;
}

} // namespace engine
