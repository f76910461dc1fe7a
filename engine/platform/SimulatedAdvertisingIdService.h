#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/IAdvertisingIdService.h"
#include "engine/platform/SdkCallLog.h"
#include "engine/platform/SimulatedAnswer.h"
#include "engine/runtime/Engine.h"

namespace engine {

// The advertising identifier as the platform gives it here: after AnalyticsSdkSettings::advertisingIdSeconds
// a platform thread answers with advertisingId (all zeros and tracking off when advertisingTrackingEnabled
// is false), and the answer is handed to the main thread with Timers::PostToMainThread.
class SimulatedAdvertisingIdService final : public IAdvertisingIdService, public EngineSubsystem {
public:
    static constexpr const char* LimitedId = "00000000-0000-0000-0000-000000000000";

    bool RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback) override;

    // --- Scripting ---
    // Answers of the next requests: Fail and Cancel answer with an empty id and the error text; Never
    // keeps the request pending until AnswerPending.
    ScriptedAnswers& Answers() { return answers; }
    // Answers every pending request, as the platform would from its own thread. Safe from any thread;
    // the callbacks run on the main thread in the next frame. Returns how many were answered.
    int AnswerPending(const std::string& advertisingId, bool trackingEnabled, const std::string& error = "");
    int PendingCount() const;
    // While false, RequestAdvertisingIdentifierAsync refuses (returns false), as on a platform without one.
    void SetSupported(bool value) { supported = value; }

    // --- What happened ---
    // "RequestAdvertisingIdentifierAsync" {supported}, "Answered" {advertisingId, trackingEnabled, error}.
    const SdkCallLog& Calls() const { return calls; }

private:
    void Post(AdvertisingIdCallback callback, std::string advertisingId, bool trackingEnabled,
              std::string error);

    LifeOwner life;
    SdkCallLog calls{"advertisingId"};
    ScriptedAnswers answers;
    bool supported = true;
    mutable std::mutex mutex;
    std::vector<AdvertisingIdCallback> pending;
};

} // namespace engine
