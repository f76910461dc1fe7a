/*
 * Answers advertising-identifier requests from a script and the settings, running the callbacks on
 * the main thread. A request is refused, parked in pending or scheduled after a delay; the last
 * two both end in Post, which logs the answer and runs the callback. The mutex guards only
 * pending, which AnswerPending may empty from another thread.
 */
#include "engine/platform/SimulatedAdvertisingIdService.h"

#include <thread>

#include "engine/platform/AnalyticsSdkSettings.h"
#include "engine/platform/CallLaterWhileAlive.h"
#include "engine/time/Timers.h"

namespace engine {

bool SimulatedAdvertisingIdService::RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback) {
    calls.Add("RequestAdvertisingIdentifierAsync", {{"supported", supported}});
    // A refused request is logged, but takes no scripted answer and its callback never runs.
    if (!supported) return false;
    SimulatedAnswer answer = answers.Next();
    if (answer.kind == SimulatedAnswer::Kind::Never) {
        std::lock_guard lock(mutex);
        pending.push_back(std::move(callback));
        return true;
    }
    // Settings are read now, not when the answer arrives. Success gives advertisingId with
    // tracking on and LimitedId with it off; Fail or Cancel gives an empty id, tracking off and
    // the error text.
    auto& settings = Engine::Current().Get<AnalyticsSdkSettings>();
    bool ok = answer.kind == SimulatedAnswer::Kind::Succeed;
    bool tracking = ok && settings.advertisingTrackingEnabled;
    std::string id = !ok ? "" : tracking ? settings.advertisingId : LimitedId;
    std::string error = ok ? "" : answer.error;
    CallLaterWhileAlive(life, answer.DelayOr(settings.advertisingIdSeconds),
                        [this, callback = std::move(callback), id, tracking, error]() mutable {
                            // The platform answers on a thread of its own. It only posts, so waiting for it
                            // here is short, and no thread outlives the engine.
                            std::thread platform([&] { Post(std::move(callback), id, tracking, error); });
                            // The thread's lambda captures by reference, so it must end before
                            // these captures go away.
                            platform.join();
                        });
    return true;
}

int SimulatedAdvertisingIdService::AnswerPending(const std::string& advertisingId, bool trackingEnabled,
                                                 const std::string& error) {
    std::vector<AdvertisingIdCallback> answered;
    {
        std::lock_guard lock(mutex);
        // Swapping under the lock takes each request exactly once and leaves the mutex free while
        // posting; a request parked afterwards waits for the next call.
        answered.swap(pending);
    }
    for (auto& callback : answered)
        Post(std::move(callback), advertisingId, trackingEnabled, error);
    return static_cast<int>(answered.size());
}

int SimulatedAdvertisingIdService::PendingCount() const {
    std::lock_guard lock(mutex);
    return static_cast<int>(pending.size());
}

void SimulatedAdvertisingIdService::Post(AdvertisingIdCallback callback, std::string advertisingId,
                                         bool trackingEnabled, std::string error) {
    Timers::PostToMainThread([weak = life.Weak(), this, callback = std::move(callback),
                              advertisingId = std::move(advertisingId), trackingEnabled,
                              error = std::move(error)] {
        // The service may be gone by the time this runs, so the check must come before any use of
        // its members, the log included.
        if (!IsAlive(weak)) return;
        calls.Add("Answered",
                  {{"advertisingId", advertisingId}, {"trackingEnabled", trackingEnabled}, {"error", error}});
        if (callback) callback(advertisingId, trackingEnabled, error);
    });
}

} // namespace engine
