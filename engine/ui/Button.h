#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A push button: a click (press and release over it) raises onClick, listeners in the order they were
// added, while the button is active, enabled and interactable. Down and up come to it as to any
// Selectable; other components on the same object get them too.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // The click without a pointer (same conditions).
    void Press();
};

} // namespace engine
