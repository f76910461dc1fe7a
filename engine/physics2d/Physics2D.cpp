#include "engine/physics2d/Physics2D.h"

#include <algorithm>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/time/Time.h"

namespace engine {

Physics2D::Physics2D() : hook(FramePhase::FixedUpdate, [this] { Step(); }) {}

Physics2D& Physics2D::Current() {
    return Engine::Current().Get<Physics2D>();
}

void Physics2D::Add(Rigidbody2D& body) {
    Remove(body);
    bodies.emplace_back(&body);
}

void Physics2D::Remove(Rigidbody2D& body) {
    std::erase_if(bodies, [&body](const Ref<Rigidbody2D>& ref) { return !ref || ref == &body; });
}

void Physics2D::Step() {
    const float seconds = Time::FixedDeltaTime();
    // A body may be disabled or destroyed by another's move: walk a copy of the handles.
    const std::vector<Ref<Rigidbody2D>> now = bodies;
    for (const Ref<Rigidbody2D>& ref : now)
        if (Rigidbody2D* body = ref.Get(); body && body->IsActiveAndEnabled()) body->Step(seconds, gravity);
}

} // namespace engine
