#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentClass.h"
#include "engine/ui/EventSystemComponent.h"

namespace templ {

// Scales the UI drag threshold with the screen's pixel density, so a drag starts after the same distance
// under the finger on every phone: referencePixelDrag pixels at referenceDPI.
class AdaptingEventSystemDragThreshold : public engine::Behaviour {
public:
    void Awake() override;
    // Sets the threshold to round(screenDpi / referenceDPI * referencePixelDrag), halves to even. Without an
    // event system, or with a reference density that is not positive, logs and changes nothing.
    void UpdatePixelDrag(float screenDpi);

    // None takes the event system on the same object when the component wakes.
    void SetEventSystem(engine::EventSystemComponent* value) { eventSystem = value; }
    engine::EventSystemComponent* GetEventSystem() const { return eventSystem.Get(); }
    void SetReferenceDPI(int value) { referenceDPI = value; }
    void SetReferencePixelDrag(float value) { referencePixelDrag = value; }
    void SetRunOnAwake(bool value) { runOnAwake = value; }

    static std::vector<engine::SerializedField> SerializedFields() {
        using Self = AdaptingEventSystemDragThreshold;
        return {{"eventSystem", &Self::eventSystem},
                {"referenceDPI", &Self::referenceDPI},
                {"referencePixelDrag", &Self::referencePixelDrag},
                {"runOnAwake", &Self::runOnAwake}};
    }

private:
    engine::Ref<engine::EventSystemComponent> eventSystem;
    int referenceDPI = 100;
    float referencePixelDrag = 8.0f;
    bool runOnAwake = true;
};

} // namespace templ
