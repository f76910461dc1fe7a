#pragma once

#include <functional>

#include "engine/runtime/Engine.h"

namespace engine {

// Runs work in one phase of every frame of the engine that was current when it was made, until it is
// destroyed. Subsystems hold one as a member, so adding and removing the hook cannot drift apart. A later
// engine has hooks of its own: removal only touches the engine the hook was added to, while it is current.
class PhaseHook {
public:
    PhaseHook() = default;
    PhaseHook(FramePhase phase, std::function<void()> work);
    ~PhaseHook() { Reset(); }
    PhaseHook(PhaseHook&& other) noexcept;
    PhaseHook& operator=(PhaseHook&& other) noexcept;
    PhaseHook(const PhaseHook&) = delete;
    PhaseHook& operator=(const PhaseHook&) = delete;

    void Reset();

private:
    Engine* engine = nullptr;
    Engine::HookId id = 0;
};

} // namespace engine
