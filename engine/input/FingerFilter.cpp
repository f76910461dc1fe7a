/*
 * Reads Input's finger list through the filter's settings, with no state kept between calls.
 */
#include "engine/input/FingerFilter.h"

#include "engine/input/Input.h"

namespace engine {

std::vector<const Finger*> FingerFilter::GetFingers() const {
    return Input::GetFingers(ignoreStartedOverGui, ignoreIsOverGui, requiredFingerCount);
}

} // namespace engine
