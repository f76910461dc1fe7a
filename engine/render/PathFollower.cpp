/*
 * Drives an object along a Path by keeping a fraction of its length and turning speed into a
 * change of that fraction each frame. Update handles the ends by wrap mode, then Place writes the
 * transform, and last the event is raised. Setters that affect the current placement call Place at
 * once, which does nothing without a path.
 */
#include "engine/render/PathFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void PathFollower::SetPath(Path* value) {
    path = value;
    Place();
}

void PathFollower::SetMotionOffset(const glm::vec2& value) {
    offset = value;
    Place();
}

void PathFollower::SetStartPosition(float value) {
    // Moves nothing now: the value is used at the next Restart or enable.
    startPosition = std::clamp(value, 0.0f, 1.0f);
}

void PathFollower::SetPercent(float value) {
    percent = std::clamp(value, 0.0f, 1.0f);
    Place();
}

void PathFollower::Restart() {
    direction = 1.0f;
    follow = true;
    SetPercent(startPosition);
}

// Unlike Restart, this leaves follow alone, so a follower that was stopped stays at the start
// position.
void PathFollower::OnEnable() {
    direction = 1.0f;
    SetPercent(startPosition);
}

void PathFollower::Update() {
    Path* p = path.Get();
    if (!follow || !p || speed == 0.0f) return;
    const float length = p->PathLength();
    if (length <= 0.0f) return;
    // Dividing by the length turns units into a fraction: speed 2 for 0.5 seconds on a track of 10
    // adds 0.1.
    float next = percent + direction * speed * Time::DeltaTime() / length;
    // Raised after the placement, so handlers see the follower where it stopped.
    Event<>* reached = nullptr;
    if (next >= 1.0f || next <= 0.0f) {
        const bool atEnd = next >= 1.0f;
        reached = atEnd ? &onEnd : &onBeginning;
        switch (wrap) {
        case Wrap::Default:
            next = atEnd ? 1.0f : 0.0f;
            follow = false;
            break;
        case Wrap::Loop:
            // Keeps the overshoot: 1.2 becomes 0.2 and -0.2 becomes 0.8.
            next = next - std::floor(next);
            break;
        case Wrap::PingPong:
            // Reflects the overshoot: 1.2 becomes 0.8. The clamp covers a step longer than the
            // track, where 2.5 would give -0.5.
            next = atEnd ? 2.0f - next : -next;
            next = std::clamp(next, 0.0f, 1.0f);
            direction = -direction;
            break;
        }
    }
    percent = next;
    Place();
    if (reached) reached->Invoke();
}

void PathFollower::Place() {
    Path* p = path.Get();
    if (!p) return;
    Transform& t = GetTransform();
    const glm::vec3 onTrack = p->EvaluatePosition(percent, Path::PositionUnits::Normalized);
    const glm::quat facing = p->EvaluateOrientation(percent, Path::PositionUnits::Normalized);
    const glm::vec3 position = onTrack + facing * glm::vec3(offset.x, offset.y, 0.0f);
    if (applyRotation)
        t.SetPositionAndRotation(position, facing);
    else
        t.SetPosition(position);
}

} // namespace engine
