#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Behaviour.h"
#include "framework/consent/AppTrackingResult.h"

namespace framework {

// The bridge object of a native two-button dialog: the native layer shows it with these texts and
// answers the tapped button's index to it. One is made per dialog; it goes once it has passed the
// answer on.
class iOSNativePopup : public engine::Behaviour {
public:
    static constexpr const char* ObjectName = "iOSNativePopup";

    // Authorized for the first button, Denied for the other. Listeners may be added and removed from
    // any thread.
    static inline engine::ConcurrentEvent<AppTrackingResult> OnCompletedEvent;

    // A new scene object of that name with the component and the texts, set up.
    static iOSNativePopup& Create(const std::string& title, const std::string& message,
                                  const std::string& granted, const std::string& denied);

    // Makes the object addressable by the native layer and asks it for the dialog.
    void Initialize();

    // The native layer's answer: "0" the first button, any other number the second. A text that is not
    // a 16-bit number is logged and ignored, and the object keeps waiting for a real answer.
    void OnNativePopupCallback(const std::string& buttonIndex);

    std::string title;
    std::string message;
    std::string granted;
    std::string denied;

private:
    engine::Subscription bridge;
    bool answered = false;
};

} // namespace framework
