#pragma once

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Path.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Moves its object along a Path at a speed while following. Its place is Percent() of the path's length
// (0 at the start, 1 at the end); it starts at StartPosition when enabled. The motion offset shifts it
// sideways (x, along the path's right) and up (y, along the path's up) from the track.
//
// At an end: Default stops there, stops following and raises the end (or beginning, going back) event once;
// Loop goes round (raising the end event each time round); PingPong turns back (raising it at each end).
// Speed is in world units per second of scaled time, negative going back.
class PathFollower : public Behaviour {
public:
    enum class Wrap { Default, Loop, PingPong };

    Path* GetPath() const { return path.Get(); }
    void SetPath(Path* value);
    bool Follow() const { return follow; }
    void SetFollow(bool value) { follow = value; }
    bool IsFollowing() const { return follow && path; }
    float FollowSpeed() const { return speed; }
    void SetFollowSpeed(float value) { speed = value; }
    glm::vec2 MotionOffset() const { return offset; }
    void SetMotionOffset(const glm::vec2& value);
    float StartPosition() const { return startPosition; }
    void SetStartPosition(float value);
    Wrap WrapMode() const { return wrap; }
    void SetWrapMode(Wrap value) { wrap = value; }
    bool ApplyRotation() const { return applyRotation; }
    void SetApplyRotation(bool value) { applyRotation = value; }

    float Percent() const { return percent; }
    // Places it there at once (clamped to 0..1), raising nothing.
    void SetPercent(float value);
    // Back to the start position, following.
    void Restart();

    Event<>& OnEndReached() { return onEnd; }
    Event<>& OnBeginningReached() { return onBeginning; }

    void OnEnable() override;
    void Update() override;

private:
    void Place();

    Ref<Path> path;
    bool follow = true;
    float speed = 1.0f;
    glm::vec2 offset{0.0f};
    float startPosition = 0.0f;
    Wrap wrap = Wrap::Default;
    bool applyRotation = true;
    float percent = 0.0f;
    float direction = 1.0f; // PingPong's current way
    Event<> onEnd;
    Event<> onBeginning;
};

} // namespace engine
