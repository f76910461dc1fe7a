#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class EventSystem;
}

namespace templ {

// Scales the UI drag threshold with the screen's pixel density, so a drag starts after the same distance
// under the finger on every phone: referencePixelDrag pixels at referenceDPI.
class AdaptingEventSystemDragThreshold : public engine::Behaviour {
public:
    void Awake() override;
    // Sets the threshold to round(screenDpi / referenceDPI * referencePixelDrag), halves to even. Without an
    // event system, or with a reference density that is not positive, logs and changes nothing.
    void UpdatePixelDrag(float screenDpi);

    // Null takes the engine's event system when the component wakes.
    void SetEventSystem(engine::EventSystem* value) { eventSystem = value; }
    engine::EventSystem* GetEventSystem() const { return eventSystem; }
    void SetReferenceDPI(int value) { referenceDPI = value; }
    void SetReferencePixelDrag(float value) { referencePixelDrag = value; }
    void SetRunOnAwake(bool value) { runOnAwake = value; }

private:
    engine::EventSystem* eventSystem = nullptr;
    int referenceDPI = 100;
    float referencePixelDrag = 8.0f;
    bool runOnAwake = true;
};

} // namespace templ
