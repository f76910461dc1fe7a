/*
 * Forwards one answer's text and clicks to its label and button; without them a read gives an
 * empty string and a write or listener is dropped.
 */
#include "template/presentation/panels/MultiChoiceButton.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace templ {

std::string MultiChoiceButton::Label() const {
    return label ? label->GetText() : std::string();
}

void MultiChoiceButton::SetLabel(const std::string& value) {
    if (label) label->SetText(value);
}

engine::Transform* MultiChoiceButton::Parent() const {
    return GetTransform().Parent();
}

void MultiChoiceButton::SetParent(engine::Transform& parent) {
    engine::Transform& own = GetTransform();
    own.SetParent(&parent, false);
    own.SetLocalPosition(glm::vec3(0.0f));
    own.SetLocalScale(glm::vec3(1.0f));
    // glm's quaternion constructor takes w first, so this is the identity rotation.
    own.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void MultiChoiceButton::AddCallback(std::function<void()> callback) {
    // An empty std::function would throw when the click calls it, so it is not added.
    if (button && callback) button->onClick.Add(std::move(callback));
}

} // namespace templ
