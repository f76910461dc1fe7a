#pragma once

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/AsyncOperation.h"

namespace framework {

// The channel through which the start-up and the template's scene loading feed the boot progress bar
// without knowing it. One per engine, made on first use. Nothing is buffered: a value sent while no bar
// listens is lost. Listeners may be added and removed from any thread; raising is main-thread only.
class ProgressEvent : public engine::EngineSubsystem {
public:
    using Progress = engine::ConcurrentEvent<float>::Handler;
    using SceneProgress = engine::ConcurrentEvent<engine::AsyncOperationPtr>::Handler;

    // The listener lasts as long as the subscription; one bound to an owner is never called once the
    // owner is destroyed.
    static engine::Subscription AddListener(Progress action);
    static engine::Subscription AddListener(SceneProgress action);
    static engine::Subscription AddListener(const engine::Object& owner, Progress action);
    static engine::Subscription AddListener(const engine::Object& owner, SceneProgress action);
    static void RemoveListener(engine::Subscription& listener) { listener.Reset(); }

    // Raised only when someone listens.
    static void Invoke(float progress);
    static void Invoke(const engine::AsyncOperationPtr& operation);

    engine::ConcurrentEvent<float> OnProgress;
    engine::ConcurrentEvent<engine::AsyncOperationPtr> OnSceneProgress;

private:
    static ProgressEvent& Instance();
};

} // namespace framework
