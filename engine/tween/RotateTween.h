#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/TweenCore.h"

namespace engine {

// How a rotation given as Euler angles (degrees) is reached.
enum class RotateMode : uint8_t {
    Fast,          // the shortest way to the target orientation (angles past 360 mean nothing)
    FastBeyond360, // the Euler angles themselves are tweened, so (0, 720, 0) turns twice
    WorldAxisAdd,  // the angles are a change added about the world axes
    LocalAxisAdd,  // the angles are a change added about the object's own axes
};

namespace detail {

// Tweens an orientation through a quaternion getter and setter, the way RotateMode says. A relative
// rotation in Fast mode tweens the Euler angles from the current ones by the given change, so a turn of
// -180 degrees goes the way it was asked to.
class RotateTween final : public TweenCore {
public:
    using Getter = std::function<glm::quat()>;
    using Setter = std::function<void(const glm::quat&)>;

    RotateTween(Getter getter, Setter setter, const glm::vec3& eulerDegrees, double durationOrSpeed,
                RotateMode mode);

    bool SetFrom(const TweenValue* value, bool fromRelative, bool setNow) override;
    void ReleaseFunctions() override;

protected:
    void Startup() override;
    void Render(int loop, double timeInLoop, bool callbacks) override;

private:
    void Capture();
    glm::quat At(float e) const; // the forward path from the captured start

    Getter getter;
    Setter setter;
    glm::vec3 argument;
    RotateMode mode;
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat endRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 startEuler{0.0f};
    glm::vec3 endEuler{0.0f};
    bool numeric = false;  // tween the Euler angles rather than the orientation
    bool reversed = false; // From(): the path is walked from its far end back to the captured value
    bool captured = false;
};

} // namespace detail
} // namespace engine
