/*
 * Plays the part of a social app-events SDK: a scripted answer decides whether and when a start
 * completes, and calls land in the call log. Until a start has succeeded, activations and events
 * are logged as dropped; afterwards they are recorded as outside calls. Completion and visibility
 * callbacks are scheduled on the object's life instead of running inside the call that asked for
 * them.
 */
#include "engine/platform/SimulatedSocialEvents.h"

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsSdkSettings.h"
#include "engine/platform/CallLaterWhileAlive.h"

namespace engine {

void SimulatedSocialEvents::Init(std::function<void()> onInitComplete,
                                 std::function<void(bool isGameShown)> onVisibilityChanged) {
    calls.AddOutside("Init");
    // Replaced even when the answer is Never, so SetGameShown reaches the newest callback although
    // that Init does not complete.
    visibilityChanged = std::move(onVisibilityChanged);
    SimulatedAnswer answer = initAnswers.Next();
    if (answer.kind == SimulatedAnswer::Kind::Never) return;
    double delay = answer.DelayOr(Engine::Current().Get<AnalyticsSdkSettings>().socialInitSeconds);
    // The completion callback runs after a failed answer too, so a caller learns the outcome from
    // IsInitialized, not from being called.
    CallLaterWhileAlive(life, delay, [this, answer, done = std::move(onInitComplete)] {
        // A failed start leaves an SDK that was already up as it was.
        if (answer.kind == SimulatedAnswer::Kind::Succeed) initialized = true;
        calls.Add("InitComplete", {{"initialized", initialized}});
        if (done) done();
    });
}

void SimulatedSocialEvents::SetGameShown(bool isGameShown) {
    CallLaterWhileAlive(life, 0, [this, isGameShown] {
        // Read when the delayed call runs: an Init made in between redirects the notice to its own
        // callback.
        if (visibilityChanged) visibilityChanged(isGameShown);
    });
}

void SimulatedSocialEvents::ActivateApp() {
    if (!initialized) {
        calls.Add("ActivateApp", {{"dropped", true}});
        Log::Warning("Social events: ActivateApp before the SDK is initialised; dropped");
        return;
    }
    calls.AddOutside("ActivateApp");
}

void SimulatedSocialEvents::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                        const AnalyticsParameters& parameters) {
    nlohmann::json args = {{"name", name}, {"parameters", ToJson(parameters)}};
    if (valueToSum) args["valueToSum"] = *valueToSum;
    if (!initialized) {
        args["dropped"] = true;
        calls.Add("LogAppEvent", std::move(args));
        Log::Warning("Social events: LogAppEvent before the SDK is initialised; dropped");
        return;
    }
    calls.AddOutside("LogAppEvent", std::move(args));
}

} // namespace engine
