/*
 * Shows a native two-button dialog and reports the choice as an AppTrackingResult. Create stores
 * the texts and calls Initialize, which registers the object and requests the dialog; the reply
 * raises the static event and destroys the object. Listeners get the result alone, not which
 * dialog it came from.
 */
#include "framework/consent/iOSNativePopup.h"

#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/INativeBridge.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "framework/consent/BridgeMessage.h"

namespace framework {

iOSNativePopup& iOSNativePopup::Create(const std::string& title, const std::string& message,
                                       const std::string& granted, const std::string& denied) {
    auto& popup = engine::GameObject::Create(ObjectName).AddComponent<iOSNativePopup>();
    // The texts must be in place before Initialize, which passes them to the native layer.
    popup.title = title;
    popup.message = message;
    popup.granted = granted;
    popup.denied = denied;
    popup.Initialize();
    return popup;
}

void iOSNativePopup::Initialize() {
    engine::INativeBridge& native = engine::AnalyticsSdk::NativeBridge();
    // The registration precedes the request, so that an immediate reply has a receiver.
    bridge = native.Register(ObjectName, *this,
                             {{engine::INativeBridge::NativePopupCallback,
                               [this](const std::string& m) { OnNativePopupCallback(m); }}});
    native.ShowNativePopup(ObjectName, {title, message, granted, denied});
}

void iOSNativePopup::OnNativePopupCallback(const std::string& buttonIndex) {
    // Passed on once: a second answer before the object has gone would repeat the step.
    if (answered) return;
    const std::optional<std::int16_t> number = ReadBridgeAnswer(ObjectName, "dialog answer", buttonIndex);
    if (!number) return;
    // Only a readable number ends the wait, and the flag is set before listeners can cause another
    // answer.
    answered = true;
    OnCompletedEvent.Invoke(*number == 0 ? AppTrackingResult::Authorized : AppTrackingResult::Denied);
    engine::Destroy(GetGameObject());
}

} // namespace framework
