// The TweenManager's link to the frame loop, kept apart from the stepping logic so that logic builds and
// runs (TweenManager::ManualStepping) without an engine.
#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {

TweenManager::TweenManager() {
    frameClock = [] { return Time::FrameCount(); };
    Engine& engine = Engine::Current();
    const Engine::HookId id = engine.AddPhaseHook(
        FramePhase::Tween, [this] { Step(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    Engine* owner = &engine;
    unhook = [owner, id] {
        // Only while that engine is still the current one; a later engine has hooks of its own.
        if (Engine::Exists() && &Engine::Current() == owner) owner->RemovePhaseHook(id);
    };
}

TweenManager& TweenManager::Current() {
    return Engine::Current().Get<TweenManager>();
}

} // namespace engine
