#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace engine {

// One method of a bridge object, called with the native layer's text.
using NativeBridgeMethod = std::function<void(const std::string& message)>;

// The texts of a native two-button dialog.
struct NativePopupTexts {
    std::string title;
    std::string message;
    std::string granted; // first button
    std::string denied;  // second button
};

// The iOS native layer and the bridge objects it talks to. The native side addresses an object by its
// name and a method by its name, with one text; the game registers the objects that can be addressed.
// Messages always reach the game on the main thread, on a later frame than they were sent.
class INativeBridge {
public:
    // The methods the native layer calls back with its answers.
    static constexpr const char* AppTrackingCallback = "OnAppTrackingCallback";
    static constexpr const char* NativePopupCallback = "OnNativePopupCallback";

    virtual ~INativeBridge() = default;

    // Makes an object addressable by name. It stays so until the subscription ends or the owner is
    // destroyed. When several live objects share a name, the earliest registered receives.
    virtual Subscription Register(const std::string& objectName, const Object& owner,
                                  std::map<std::string, NativeBridgeMethod> methods) = 0;
    virtual bool HasObject(const std::string& objectName) const = 0;
    // How the native layer reaches a bridge object. Safe from any thread: the method runs on the main
    // thread on a later frame. A message whose object or method is missing by then is logged and dropped.
    virtual void SendMessage(const std::string& objectName, const std::string& methodName,
                             const std::string& message) = 0;

    // The system's app-tracking prompt; the answer comes as AppTrackingCallback to callbackObject, with the
    // status "0" (not determined), "1" (restricted), "2" (denied) or "3" (authorized).
    virtual void RequestAppTracking(const std::string& callbackObject) = 0;
    // A native two-button dialog; the answer comes as NativePopupCallback to callbackObject, with the
    // tapped button's index ("0" the first, "1" the second).
    virtual void ShowNativePopup(const std::string& callbackObject, const NativePopupTexts& texts) = 0;
};

} // namespace engine
