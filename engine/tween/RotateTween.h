#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <utility>

#include "engine/core/Quaternions.h"
#include "engine/tween/ValueTween.h"

namespace engine {

// How a rotation given as Euler angles (degrees) is reached.
enum class RotateMode : uint8_t {
    Fast,          // the shortest way to the target orientation (angles past 360 mean nothing)
    FastBeyond360, // the Euler angles themselves are tweened, so (0, 720, 0) turns twice
    WorldAxisAdd,  // the angles are a change added about the world axes
    LocalAxisAdd,  // the angles are a change added about the object's own axes
};

namespace detail {

// The way from a start orientation to Euler angles (degrees), the way RotateMode says. A relative
// rotation in Fast mode tweens the Euler angles from the current ones by the given change, so a turn of
// -180 degrees goes the way it was asked to.
class RotatePath {
public:
    RotatePath(const glm::vec3& eulerDegrees, RotateMode mode) : argument(eulerDegrees), mode(mode) {}

    // Takes the start orientation and works out the end.
    void Capture(const glm::quat& current, bool relative);
    // From(value): the angles (or an orientation) to start from; false when the value is neither.
    bool SetArgument(const TweenValue& value);
    // From(): the path is walked from its far end back to the captured value.
    void Reverse() { reversed = true; }
    // The orientation at eased progress e of loop `loop`.
    glm::quat At(int loop, float e, LoopType loopType) const;
    // From(): the value written at once.
    glm::quat Far() const { return Forward(1.0f); }
    // Degrees the path turns, for speed-based tweens.
    double Degrees() const;

private:
    glm::quat Forward(float e) const; // the forward path from the captured start

    glm::vec3 argument;
    RotateMode mode;
    bool numeric = false;  // tween the Euler angles rather than the orientation
    bool reversed = false; // From(): walked from its far end
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat endRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 startEuler{0.0f};
    glm::vec3 endEuler{0.0f};
    Quaternions::SlerpPath slerp; // Fast mode between the orientations: start to end
};

// Tweens an orientation to Euler angles along a RotatePath; Access reads and writes it (a getter and a
// setter, or a transform's rotation, see TransformAccess).
template <class Access = FunctionAccess<glm::quat>>
class RotateTween final : public AccessTween<RotateTween<Access>, Access> {
    using Base = AccessTween<RotateTween<Access>, Access>;
    using Base::access;

public:
    template <class... AccessArgs>
    RotateTween(const glm::vec3& eulerDegrees, double durationOrSpeed, RotateMode mode,
                AccessArgs&&... accessArgs)
        : Base(durationOrSpeed, std::forward<AccessArgs>(accessArgs)...), path(eulerDegrees, mode) {}

    bool SetFrom(const TweenValue* value, bool fromRelative, bool setNow) override {
        if (value && !path.SetArgument(*value)) return false;
        if (fromRelative) this->relative = true;
        path.Capture(access.Get(), this->relative);
        this->captured = true;
        path.Reverse();
        if (setNow) access.Set(path.Far());
        return true;
    }
    void Draw(int loop, float eased) { access.Set(path.At(loop, eased, this->loopType)); }

protected:
    void Startup() override {
        if (!this->captured) {
            path.Capture(access.Get(), this->relative);
            this->captured = true;
        }
        if (this->speedBased) {
            const double speed = this->duration;
            this->SetDuration(speed > 0.0 ? path.Degrees() / speed : 0.0);
            this->speedBased = false;
        }
    }

private:
    RotatePath path;
};

} // namespace detail
} // namespace engine
