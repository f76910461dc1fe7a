#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/PhaseHook.h"

namespace engine {

class Rigidbody2D;

// The 2D simulation of the current engine: its gravity and the enabled bodies, stepped in enabling order
// after each fixed step's FixedUpdate calls.
class Physics2D : public EngineSubsystem {
public:
    Physics2D();
    static Physics2D& Current();

    static glm::vec2 Gravity() { return Current().gravity; }
    static void SetGravity(const glm::vec2& value) { Current().gravity = value; }

private:
    friend class Rigidbody2D;
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Step();

    glm::vec2 gravity{0.0f, -9.81f};
    std::vector<Ref<Rigidbody2D>> bodies;
    PhaseHook hook;
};

} // namespace engine
