#pragma once

#include "engine/core/Rect.h"

namespace engine {

// The part of the screen not covered by notches and rounded corners, in pixels. In the editor a device
// can be simulated; elsewhere the simulation is ignored. Per engine (a new engine simulates none).
class SafeArea {
public:
    enum class SimulatedDevice { None, IPhoneX };

    static SimulatedDevice GetSimulatedDevice();
    static void SetSimulatedDevice(SimulatedDevice device);
    // The whole screen, less an iPhone X's insets (44 pt top, 34 pt bottom at 3 px a point) while one is
    // simulated in the editor.
    static Rect Area();
};

} // namespace engine
