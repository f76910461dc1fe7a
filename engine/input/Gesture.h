#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Finger.h"

namespace engine {

// Two-finger measures over a list of fingers (usually FingerFilter::GetFingers()), frame to frame.
class Gesture {
public:
    using Fingers = std::vector<const Finger*>;

    // Mean screen position now / at the end of the previous frame; none for an empty list.
    static std::optional<glm::vec2> ScreenCenter(const Fingers& fingers);
    static std::optional<glm::vec2> LastScreenCenter(const Fingers& fingers);
    // Mean movement since the previous frame, in pixels and in scaled units; zero for an empty list.
    static glm::vec2 ScreenDelta(const Fingers& fingers);
    static glm::vec2 ScaledDelta(const Fingers& fingers);

    // The fingers' spread now over their spread in the previous frame (spread: mean distance from their
    // centre). Above 1 when they move apart; 1 with fewer than two fingers or no previous spread.
    static float PinchScale(const Fingers& fingers);
    // How far the fingers turned about their centre since the previous frame, in degrees, averaged over
    // the fingers; positive counter-clockwise on the screen (y up). 0 with fewer than two fingers.
    static float TwistDegrees(const Fingers& fingers);
};

} // namespace engine
