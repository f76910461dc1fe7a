/*
 * Passes progress values and scene loads from senders to listeners through two separate events,
 * chosen by argument type. The static functions look up the current engine's instance on every
 * call, so listeners and senders meet only within the same engine.
 */
#include "framework/startup/ProgressEvent.h"

namespace framework {

ProgressEvent& ProgressEvent::Instance() {
    return engine::Engine::Current().Get<ProgressEvent>();
}

engine::Subscription ProgressEvent::AddListener(Progress action) {
    return Instance().OnProgress.Subscribe(std::move(action));
}

engine::Subscription ProgressEvent::AddListener(SceneProgress action) {
    return Instance().OnSceneProgress.Subscribe(std::move(action));
}

engine::Subscription ProgressEvent::AddListener(const engine::Object& owner, Progress action) {
    return Instance().OnProgress.Subscribe(owner, std::move(action));
}

engine::Subscription ProgressEvent::AddListener(const engine::Object& owner, SceneProgress action) {
    return Instance().OnSceneProgress.Subscribe(owner, std::move(action));
}

// Without listeners the value is dropped, so a bar must subscribe before the first increment it is
// to show.
void ProgressEvent::Invoke(float progress) {
    auto& instance = Instance();
    if (instance.OnProgress.HasListeners()) instance.OnProgress.Invoke(progress);
}

void ProgressEvent::Invoke(const engine::AsyncOperationPtr& operation) {
    auto& instance = Instance();
    if (instance.OnSceneProgress.HasListeners()) instance.OnSceneProgress.Invoke(operation);
}

} // namespace framework
