/*
 * Simulates push registration and token requests with scripted, delayed answers. Construction
 * schedules Register, which announces its token through OnTokenReceived, while RequestToken
 * answers only its own callback and leaves the registered flag alone. Each token is given to
 * Secrets before a listener or callback receives it.
 */
#include "engine/platform/SimulatedPushMessaging.h"

#include "engine/core/Secrets.h"
#include "engine/platform/CallLaterWhileAlive.h"
#include "engine/platform/Sdk.h"
#include "engine/platform/SdkSettings.h"

namespace engine {

SimulatedPushMessaging::SimulatedPushMessaging() {
    // Not inside the constructor itself: tests script the registration right after first use.
    CallLaterWhileAlive(life, 0, [this] { Register(); });
}

SimulatedPushMessaging::~SimulatedPushMessaging() {
    life.MarkDead();
}

void SimulatedPushMessaging::Register() {
    calls.AddOutside("Register");
    SimulatedAnswer answer = registrationAnswers.Next();
    // Any other outcome ends the registration silently, and registered stays false unless
    // RefreshToken is called.
    if (answer.kind != SimulatedAnswer::Kind::Succeed) return;
    CallLaterWhileAlive(life, answer.DelayOr(Sdk::Settings().pushTokenSeconds), [this] {
        // Set before the event is raised, so a handler that asks IsRegistered gets true.
        registered = true;
        Secrets::AddValue(Sdk::Settings().pushToken);
        OnTokenReceived(TokenReceivedArgs{Sdk::Settings().pushToken});
    });
}

void SimulatedPushMessaging::RequestToken(std::function<void(const TokenRequestResult&)> onDone) {
    calls.AddOutside("RequestToken");
    // Taken at the call, so overlapping requests use up the script in call order whatever their
    // delays. Never discards onDone without calling it.
    SimulatedAnswer answer = tokenAnswers.Next();
    if (answer.kind == SimulatedAnswer::Kind::Never) return;
    CallLaterWhileAlive(
        life, answer.DelayOr(Sdk::Settings().pushTokenSeconds), [answer, onDone = std::move(onDone)] {
            TokenRequestResult result;
            switch (answer.kind) {
            case SimulatedAnswer::Kind::Succeed:
                result.status = TokenRequestStatus::Completed;
                result.token = Sdk::Settings().pushToken;
                Secrets::AddValue(result.token);
                break;
            case SimulatedAnswer::Kind::Cancel:
                result.status = TokenRequestStatus::Cancelled;
                break;
            default:
                result.status = TokenRequestStatus::Failed;
                result.error = answer.error.empty() ? std::string("token request failed") : answer.error;
                break;
            }
            if (onDone) onDone(result);
        });
}

void SimulatedPushMessaging::RefreshToken(const std::string& token) {
    Secrets::AddValue(token);
    // The token is captured by copy, since the caller's string may be gone by the time this runs.
    CallLaterWhileAlive(life, 0, [this, token] {
        registered = true;
        OnTokenReceived(TokenReceivedArgs{token});
    });
}

} // namespace engine
