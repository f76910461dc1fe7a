#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Behaviour.h"
#include "framework/consent/AppTrackingResult.h"

namespace framework {

// The bridge object the native layer answers the system's tracking prompt to, by object and method
// name. One is made per prompt; it goes once it has passed the answer on.
class iOSAppTrackingPopup : public engine::Behaviour {
public:
    static constexpr const char* ObjectName = "iOSAppTrackingPopup";

    // The prompt's answer. Listeners may be added and removed from any thread.
    static inline engine::ConcurrentEvent<AppTrackingResult> OnAppTrackingCompleted;

    // A new scene object of that name with the component, set up.
    static iOSAppTrackingPopup& Create();

    // Makes the object addressable by the native layer and asks it for the system prompt.
    void Initialize();

    // The native layer's answer: "0" not determined, "1" restricted, "2" denied, "3" authorized; any
    // other number counts as not determined. A text that is not a 16-bit number is logged and ignored,
    // and the object keeps waiting for a real answer.
    void OnAppTrackingCallback(const std::string& status);

private:
    engine::Subscription bridge;
    bool answered = false;
};

} // namespace framework
