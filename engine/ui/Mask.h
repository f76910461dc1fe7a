#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

// Clips what the object's descendants draw to its rectangle (nested masks clip to their overlap), and
// the pointer with it: clipped-away parts are not hit. The object's own graphic is drawn too unless
// showMaskGraphic is off (it is hit either way, as a raycast target).
class Mask : public Behaviour {
public:
    bool ShowMaskGraphic() const { return showMaskGraphic; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic = value; }

private:
    bool showMaskGraphic = true;
};

} // namespace engine
