#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace bench {

// Moves its own transform along x by the frame time, every frame: the update the frame loop benchmarks.
class Mover : public engine::Behaviour {
public:
    void Update() override {
        auto& t = GetTransform();
        glm::vec3 p = t.LocalPosition();
        p.x += engine::Time::DeltaTime();
        t.SetLocalPosition(p);
    }
};

} // namespace bench
