/*
 * Ties one phase hook to an object's lifetime; a move hands over the engine and id, leaving the
 * source nothing to remove.
 */
#include "engine/runtime/PhaseHook.h"

#include <utility>

namespace engine {

PhaseHook::PhaseHook(FramePhase phase, std::function<void()> work)
    : engine(&Engine::Current()), id(engine->AddPhaseHook(phase, std::move(work))) {}

PhaseHook::PhaseHook(PhaseHook&& other) noexcept
    : engine(std::exchange(other.engine, nullptr)), id(std::exchange(other.id, 0)) {}

PhaseHook& PhaseHook::operator=(PhaseHook&& other) noexcept {
    if (this != &other) {
        Reset();
        engine = std::exchange(other.engine, nullptr);
        id = std::exchange(other.id, 0);
    }
    return *this;
}

void PhaseHook::Reset() {
    // Compares pointers before using the stored one, since that engine may already be gone.
    if (engine && Engine::Exists() && &Engine::Current() == engine) engine->RemovePhaseHook(id);
    engine = nullptr;
    id = 0;
}

} // namespace engine
