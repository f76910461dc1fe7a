/*
 * Runs retries as coroutines on a scene behaviour, since a back-off is a plain object and cannot
 * wait by itself. Start picks the delay and either calls back directly or starts Wait on the host;
 * Stop and Reset cancel it there.
 */
#include "framework/ads/ExponentialBackoff.h"

#include "engine/core/Culture.h"
#include "engine/core/Engine.h"
#include "framework/startup/ZuvoLog.h"

namespace framework {

namespace {

struct BackoffHost : engine::EngineSubsystem {
    engine::Ref<ExponentialBackoff> instance;
};

} // namespace

ExponentialBackoff::ExpBackoff::ExpBackoff(std::function<void()> callback, std::string name)
    : callback(std::move(callback)), name(std::move(name)) {}

// The waiting coroutine uses this object's members, so it must be stopped before they go.
ExponentialBackoff::ExpBackoff::~ExpBackoff() {
    Stop();
}

std::unique_ptr<ExpBackoff> ExponentialBackoff::CreateExpBackoff(std::function<void()> callback,
                                                                 std::string name) {
    return std::make_unique<ExpBackoff>(std::move(callback), std::move(name));
}

ExponentialBackoff* ExponentialBackoff::Instance() {
    auto* host = engine::Engine::Find<BackoffHost>();
    return host ? host->instance.Get() : nullptr;
}

void ExponentialBackoff::Awake() {
    engine::Engine::Current().Get<BackoffHost>().instance = this;
}

bool ExponentialBackoff::ExpBackoff::IsPending() const {
    return host && pendingWait.IsRunning();
}

void ExponentialBackoff::ExpBackoff::Start() {
    if (IsPending()) return;
    float delay = Delays[static_cast<size_t>(currentDelayIndex)];
    // Advanced before the callback, which may call Start again: the first Start uses 0 s, the next
    // 1 s. From the sixth on the index stays at 5, giving 16 s.
    if (currentDelayIndex < static_cast<int>(Delays.size()) - 1) ++currentDelayIndex;
    if (delay <= 0.0f) {
        if (callback) callback();
        return;
    }
    ExponentialBackoff* instance = Instance();
    if (!instance || !instance->IsActiveAndEnabled()) {
        // Without a host there is nothing to wait on: this try is dropped, the next failure tries again.
        ZuvoLog::LogE(TAG, name + " cannot wait: no active ExponentialBackoff in the scene");
        return;
    }
    host = instance;
    pendingWait = instance->StartCoroutine(Wait(delay));
}

engine::Routine ExponentialBackoff::ExpBackoff::Wait(float delay) {
    ZuvoLog::Log(TAG, name + " will wait: " + engine::Format::Float(delay) + " seconds before callback");
    co_await engine::WaitForSeconds{delay};
    ZuvoLog::Log(TAG, name + " calling callback...");
    // Cleared before the callback, so a Start made inside it sees nothing pending and can schedule
    // the next wait.
    pendingWait = {};
    host = nullptr;
    if (callback) callback();
}

// Keeps the delay index, so a later Start goes on with the longer waits; Reset is what returns to
// zero.
void ExponentialBackoff::ExpBackoff::Stop() {
    if (ExponentialBackoff* running = host.Get(); running && pendingWait.IsRunning())
        running->StopCoroutine(pendingWait);
    pendingWait = {};
    host = nullptr;
}

void ExponentialBackoff::ExpBackoff::Reset() {
    currentDelayIndex = 0;
    Stop();
}

} // namespace framework
