#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ray.h"

namespace engine {

class Camera;

// One finger on the screen (or the mouse's first button standing in for finger 0), as the frame's input
// phase left it. Positions are screen pixels, origin bottom-left.
//
// A frame in which the finger goes down has Down() and IsSet(); frames while it is held have IsSet(); the
// frame in which it is lifted has Up() (IsSet() false), and it leaves the finger list after that frame.
// Finger objects are owned by Input and reused for later touches: keep the index, not the reference,
// across frames.
class Finger {
public:
    // The touch id the window reported (the mouse finger is 0).
    int Index() const { return index; }
    bool IsMouse() const { return mouse; }

    glm::vec2 ScreenPosition() const { return screenPosition; }
    // Where it was at the end of the previous frame (the down position in the down frame).
    glm::vec2 LastScreenPosition() const { return lastScreenPosition; }
    glm::vec2 StartScreenPosition() const { return startScreenPosition; }
    // Movement since the previous frame, in pixels.
    glm::vec2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
    // The same movement in dpi-independent units: pixels × ScalingFactor().
    glm::vec2 ScaledDelta() const { return ScreenDelta() * scalingFactor; }
    // Pixels to scaled units for the current screen: reference dpi (200) / screen dpi.
    float ScalingFactor() const { return scalingFactor; }
    // Straight-line distance from the start, in scaled units.
    float ScaledDistanceFromStart() const {
        return glm::length(screenPosition - startScreenPosition) * scalingFactor;
    }

    // Unscaled seconds since it went down: 0 in the down frame.
    float Age() const { return age; }
    bool IsSet() const { return set; }
    bool Down() const { return set && !lastSet; }
    bool Up() const { return !set && lastSet; }
    // Lifted this frame as a tap: held at most Input::TapThreshold() seconds and moved less than
    // Input::TapMoveThreshold() scaled units from where it went down.
    bool Tap() const { return tap; }
    // In the frame of a tap: taps in a row at this index, each within Input::MultiTapInterval() of the
    // last (1 for a single tap); 0 in other frames.
    int TapCount() const { return tapCount; }

    // Went down over UI that takes pointers.
    bool StartedOverGui() const { return startedOverGui; }
    // Is over such UI now.
    bool IsOverGui() const { return overGui; }

    // The ray from the camera (the main camera when null) through the current position; a default ray
    // when there is no camera.
    Ray GetRay(const Camera* camera = nullptr) const;
    Ray GetStartRay(const Camera* camera = nullptr) const;
    // The world point at this distance in front of the camera (main camera when null) under the finger.
    glm::vec3 GetWorldPosition(float distance, const Camera* camera = nullptr) const;

private:
    friend class Input;

    int index = 0;
    bool mouse = false;
    glm::vec2 screenPosition{0.0f};
    glm::vec2 lastScreenPosition{0.0f};
    glm::vec2 startScreenPosition{0.0f};
    float scalingFactor = 1.0f;
    float age = 0.0f;
    bool set = false;
    bool lastSet = false;
    bool tap = false;
    int tapCount = 0;
    bool startedOverGui = false;
    bool overGui = false;
};

} // namespace engine
