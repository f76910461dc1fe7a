/*
 * Keeps the index of the holding finger and raises events when it changes; the global event lives
 * in a subsystem of the current engine.
 */
#include "engine/input/TouchSelectable.h"

#include "engine/input/Finger.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
struct SelectGlobal : EngineSubsystem {
    Event<TouchSelectable&, const Finger&> event;
};
} // namespace

Event<TouchSelectable&, const Finger&>& TouchSelectable::OnSelectGlobal() {
    return Engine::Current().Get<SelectGlobal>().event;
}

void TouchSelectable::Select(const Finger& finger) {
    if (IsSelected() || !IsActiveAndEnabled()) return;
    selectedBy = finger.Index();
    // A handler may destroy this object, so the reference is tested before the global event uses
    // it.
    Ref<TouchSelectable> self(this);
    onSelected.Invoke(finger);
    if (self) OnSelectGlobal().Invoke(*this, finger);
}

void TouchSelectable::Deselect() {
    if (!IsSelected()) return;
    // Cleared before the event, so a handler that calls Deselect again does nothing.
    selectedBy = -1;
    onDeselected.Invoke();
}

void TouchSelectable::OnDisable() {
    Deselect();
}

} // namespace engine
