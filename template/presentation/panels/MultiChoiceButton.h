#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Text;
class Transform;
} // namespace engine

namespace templ {

// One answer of a multi-choice panel.
class MultiChoiceButton : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Button> button;

    std::string Label() const;
    void SetLabel(const std::string& value);
    engine::Transform* Parent() const;
    // Re-parents the button and resets its local position and scale and its world rotation, so it keeps
    // no tilt from a rotated container.
    void SetParent(engine::Transform& parent);
    // A click listener; listeners run in the order they were added.
    void AddCallback(std::function<void()> callback);
};

} // namespace templ
