/*
 * Relays Input's per-finger update to this component's own events while it is enabled. Each call
 * filters the finger, converts its movement to the chosen space, then raises onFinger before
 * onDelta.
 */
#include "engine/input/FingerUpdate.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/input/Input.h"

namespace engine {

void FingerUpdate::OnEnable() {
    subscription = Input::OnFingerUpdate().Subscribe(this, &FingerUpdate::HandleFinger);
}

void FingerUpdate::OnDisable() {
    subscription.Reset();
}

void FingerUpdate::HandleFinger(const Finger& finger) {
    // The filter runs over all held fingers on every call, because requiredFingerCount depends on
    // the whole set and not on this finger alone. Membership is tested by address, as both sides
    // point at Input's own Finger objects.
    const auto passing = filter.GetFingers();
    if (std::find(passing.begin(), passing.end(), &finger) == passing.end()) return;
    // Stillness is judged in raw pixels whatever deltaSpace says, and a still finger raises
    // neither event.
    if (ignoreIfStatic && finger.ScreenDelta() == glm::vec2(0.0f)) return;

    glm::vec2 delta(0.0f);
    switch (deltaSpace) {
    case DeltaSpace::ScreenPixels:
        delta = finger.ScreenDelta();
        break;
    case DeltaSpace::ScaledPixels:
        delta = finger.ScaledDelta();
        break;
    case DeltaSpace::ScreenFraction: {
        // The floor of 1 avoids dividing by zero when the screen has no size. On a 1920 pixel wide
        // screen, a 192 pixel move gives 0.1.
        const glm::vec2 size(std::max(1, Application::ScreenWidth()),
                             std::max(1, Application::ScreenHeight()));
        delta = finger.ScreenDelta() / size;
        break;
    }
    }
    onFinger.Invoke(finger);
    onDelta.Invoke(delta * multiplier);
}

} // namespace engine
