#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Finger;

// Makes its object (and the colliders under it) pickable by a finger through a TouchSelector. Selected by
// at most one finger at a time; disabling it deselects it.
class TouchSelectable : public Behaviour {
public:
    bool IsSelected() const { return selectedBy >= 0; }
    // The index of the finger holding it, -1 when not selected.
    int SelectingFinger() const { return selectedBy; }

    // Selects with the finger (once; a second finger does nothing while one holds it).
    void Select(const Finger& finger);
    void Deselect();

    Event<const Finger&>& OnSelected() { return onSelected; }
    Event<>& OnDeselected() { return onDeselected; }
    // Raised for every selection of any selectable, after its own event.
    static Event<TouchSelectable&, const Finger&>& OnSelectGlobal();

    void OnDisable() override;

private:
    int selectedBy = -1;
    Event<const Finger&> onSelected;
    Event<> onDeselected;
};

} // namespace engine
