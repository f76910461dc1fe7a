#pragma once

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/input/Finger.h"
#include "engine/input/FingerFilter.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// The scene's finger-update component: while enabled, every frame it hands each held finger that passes
// its filter, and that finger's movement, to the handlers bound to it. It rides on Input's finger-update
// event, so it runs in the input phase, once per finger per frame.
class FingerUpdate : public Behaviour {
public:
    enum class DeltaSpace {
        ScreenPixels,   // Finger::ScreenDelta
        ScaledPixels,   // Finger::ScaledDelta
        ScreenFraction, // pixels over the screen's width and height (1 = the whole screen)
    };

    FingerFilter filter;
    // Skips frames in which the finger did not move.
    bool ignoreIfStatic = false;
    DeltaSpace deltaSpace = DeltaSpace::ScaledPixels;
    float multiplier = 1.0f;

    // The finger itself.
    Event<const Finger&> onFinger;
    // Its movement this frame in deltaSpace, times multiplier.
    Event<glm::vec2> onDelta;

    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleFinger(const Finger& finger);

    Subscription subscription;
};

} // namespace engine
