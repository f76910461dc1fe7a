#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/INativeBridge.h"
#include "engine/platform/SdkCallLog.h"
#include "engine/runtime/Engine.h"

namespace engine {

// The native layer as it behaves here: the tracking prompt answers AnalyticsSdkSettings::appTrackingStatus
// and the dialog answers nativePopupButton, each nativeBridgeSeconds after the request, as a message
// to the named object. Tests script answers per request and can send any message themselves.
class SimulatedNativeBridge final : public INativeBridge, public EngineSubsystem {
public:
    SimulatedNativeBridge();
    ~SimulatedNativeBridge() override;

    Subscription Register(const std::string& objectName, const Object& owner,
                          std::map<std::string, NativeBridgeMethod> methods) override;
    bool HasObject(const std::string& objectName) const override;
    void SendMessage(const std::string& objectName, const std::string& methodName,
                     const std::string& message) override;
    void RequestAppTracking(const std::string& callbackObject) override;
    void ShowNativePopup(const std::string& callbackObject, const NativePopupTexts& texts) override;

    // --- Scripting: the answers of the next requests, in order; a negative delay is the usual latency ---
    void ScriptAppTrackingAnswer(std::string status, double seconds = -1.0);
    void ScriptAppTrackingNever();
    void ScriptNativePopupAnswer(std::string buttonIndex, double seconds = -1.0);
    void ScriptNativePopupNever();

    // --- What happened ---
    // "RegisterObject" {object}, "RequestAppTracking" {object}, "ShowNativePopup" {object, title, message,
    // granted, denied}, "SendMessage" {object, method, message}.
    const SdkCallLog& Calls() const { return calls; }
    struct Delivery {
        std::string objectName;
        std::string methodName;
        std::string message;
        long frame;     // Time::FrameCount() when it was handled
        bool delivered; // false: no such object or method
    };
    // Messages handled on the main thread, in order.
    const std::vector<Delivery>& Deliveries() const;

private:
    struct Registry;
    struct Scripted {
        std::string value;
        double seconds;
    };
    // The answer of one request: a scripted one first, else the usual; nullopt = never.
    static std::optional<Scripted> NextAnswer(std::deque<std::optional<Scripted>>& queue,
                                              const std::string& usual, double usualSeconds);
    void AnswerLater(const std::string& objectName, const char* method, std::optional<Scripted> answer);

    LifeOwner life;
    SdkCallLog calls{"nativeBridge"};
    std::shared_ptr<Registry> registry;
    std::deque<std::optional<Scripted>> trackingAnswers;
    std::deque<std::optional<Scripted>> popupAnswers;
};

} // namespace engine
