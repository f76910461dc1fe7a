#pragma once

#include <vector>

#include "engine/input/Finger.h"

namespace engine {

// Which held fingers a gesture counts. The defaults take every finger on the screen, also those that
// went down over UI.
struct FingerFilter {
    bool ignoreStartedOverGui = false;
    bool ignoreIsOverGui = false;
    // 0: any number; otherwise the gesture counts only while exactly this many fingers pass.
    int requiredFingerCount = 0;

    FingerFilter() = default;
    explicit FingerFilter(bool ignoreStartedOverGui) : ignoreStartedOverGui(ignoreStartedOverGui) {}

    // The current engine's held fingers that pass, in the order they went down.
    std::vector<const Finger*> GetFingers() const;
};

} // namespace engine
