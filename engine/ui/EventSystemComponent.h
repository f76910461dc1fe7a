#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

// The UI event system as a scene places it: a component whose settings drive the engine's pointer
// routing (EventSystem) while it is the current one. The one enabled last is current; when it is
// disabled or destroyed, the one enabled before it (still enabled) takes over. Without any, the routing
// keeps the settings it last had.
class EventSystemComponent : public Behaviour {
public:
    static constexpr bool kOnePerObject = true;

    // The current one, or null when none is enabled.
    static EventSystemComponent* Current();

    // Pixels the pointer moves from its press before a drag starts; negative values count as 0.
    int PixelDragThreshold() const { return pixelDragThreshold; }
    void SetPixelDragThreshold(int pixels);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply() const;

    int pixelDragThreshold = 10;
};

} // namespace engine
