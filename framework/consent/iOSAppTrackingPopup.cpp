/*
 * Turns the native tracking prompt into an event. Create makes the scene object, and Initialize
 * registers it and requests the prompt. The reply comes back as text, is parsed, mapped to an
 * AppTrackingResult and raised through the static event, after which the object destroys itself.
 */
#include "framework/consent/iOSAppTrackingPopup.h"

#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/INativeBridge.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "framework/consent/BridgeMessage.h"
#include "framework/startup/ZuvoLog.h"

namespace framework {

iOSAppTrackingPopup& iOSAppTrackingPopup::Create() {
    auto& popup = engine::GameObject::Create(ObjectName).AddComponent<iOSAppTrackingPopup>();
    popup.Initialize();
    return popup;
}

void iOSAppTrackingPopup::Initialize() {
    engine::INativeBridge& native = engine::AnalyticsSdk::NativeBridge();
    // Registered before the request, so that even an immediate answer finds its receiver.
    bridge = native.Register(ObjectName, *this,
                             {{engine::INativeBridge::AppTrackingCallback,
                               [this](const std::string& m) { OnAppTrackingCallback(m); }}});
    native.RequestAppTracking(ObjectName);
}

void iOSAppTrackingPopup::OnAppTrackingCallback(const std::string& status) {
    // Passed on once: a second answer before the object has gone would repeat the step.
    if (answered) return;
    const std::optional<std::int16_t> number = ReadBridgeAnswer(ObjectName, "tracking answer", status);
    if (!number) return;
    // This only warns: "7" is logged here and still completes the step below.
    if (*number < 0 || *number > 3)
        ZuvoLog::LogW(ObjectName,
                      "Unknown tracking status " + std::to_string(*number) + " counts as NotDetermined");
    // Set before the listeners run, so an answer arriving from inside one of them is dropped.
    answered = true;
    OnAppTrackingCompleted.Invoke(AppTrackingResultFromInt(*number));
    engine::Destroy(GetGameObject());
}

} // namespace framework
