#pragma once

#include <cstdint>

namespace templ {

// The hint gestures, as level data names them.
enum class TutorialType : std::int32_t {
    Tap = 1,
    EightMove = 2,
    SlideToStart = 3,
    Swipe = 4,
    TapRandomPosition = 5,
};

} // namespace templ
