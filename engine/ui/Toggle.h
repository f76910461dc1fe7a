#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

// An on/off switch: a click flips isOn while it is active, enabled and interactable. onValueChanged is
// raised with the new value whenever the value changes through SetIsOn or a click (not through
// SetIsOnWithoutNotify). The check graphic (held weakly) is enabled exactly while the toggle is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    Graphic* CheckGraphic() const { return checkGraphic.Get(); }
    void SetCheckGraphic(Graphic* value);

    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Set(bool value, bool notify);

    Ref<Graphic> checkGraphic;
    bool isOn = true;
};

} // namespace engine
