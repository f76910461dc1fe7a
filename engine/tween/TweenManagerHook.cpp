// The TweenManager's link to the frame loop, kept apart from the stepping logic so that logic builds and
// runs (TweenManager::ManualStepping) without an engine.
#include "engine/runtime/Engine.h"
#include "engine/runtime/PhaseHook.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {

TweenManager::TweenManager() {
    frameClock = [] { return Time::FrameCount(); };
    hook = PhaseHook(FramePhase::Tween, [this] { Step(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
}

TweenManager& TweenManager::Current() {
    return Engine::Current().Get<TweenManager>();
}

} // namespace engine
