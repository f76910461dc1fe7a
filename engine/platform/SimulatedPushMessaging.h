#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/platform/IPushMessaging.h"
#include "engine/platform/SdkCallLog.h"
#include "engine/platform/SimulatedAnswer.h"
#include "engine/runtime/Engine.h"

namespace engine {

// The push-messaging service as it behaves here. It registers on the first frame after it is made
// (its first use) and raises OnTokenReceived with SdkSettings::pushToken after pushTokenSeconds; token
// requests answer after the same latency. Tests script both before that first frame.
class SimulatedPushMessaging final : public IPushMessaging, public EngineSubsystem {
public:
    SimulatedPushMessaging();
    ~SimulatedPushMessaging() override;

    void RequestToken(std::function<void(const TokenRequestResult&)> onDone) override;

    // The registration's answer (Fail, Cancel and Never deliver no token).
    ScriptedAnswers& RegistrationAnswers() { return registrationAnswers; }
    // Answers of the next token requests.
    ScriptedAnswers& TokenAnswers() { return tokenAnswers; }
    // The service hands out a new token: OnTokenReceived with it on the next frame.
    void RefreshToken(const std::string& token);
    bool IsRegistered() const { return registered; }
    const SdkCallLog& Calls() const { return calls; }

private:
    void Register();

    LifeOwner life;
    SdkCallLog calls{"pushMessaging"};
    ScriptedAnswers registrationAnswers;
    ScriptedAnswers tokenAnswers;
    bool registered = false;
};

} // namespace engine
