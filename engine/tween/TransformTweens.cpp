/*
 * Builds tweens that animate a Transform's position, scale or rotation and hands them to the
 * current TweenManager. The public Tween functions pick a property and, directly or through an
 * overload, reach one of four helpers: Typed for whole values, Axis for one component, Rotation
 * for Euler turns and Shaped for punches and shakes. Each helper settles the tween's concrete type
 * at compile time and calls Make, which allocates the tween, sets its target and registers it.
 * KillTweens later finds the tweens by that same target.
 */
#include "engine/tween/TransformTweens.h"

#include <utility>

#include "engine/core/Quaternions.h"
#include "engine/tween/TransformAccess.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShapes.h"

namespace engine {
namespace {

using detail::TransformAccess;
using Property = detail::TransformProperty;

// Makes a tween of this kind on the transform, its last constructor argument, with the transform as its
// target; the tween reads and writes the transform directly and ends with it.
template <class Made, class... Args>
Tween Make(Transform& t, bool snapping, Args&&... args) {
    // The transform goes last because it builds the TransformAccess inside the tween, so a new
    // kind of tween made here must take it as its final constructor argument.
    auto made = std::allocate_shared<Made>(PoolAllocator<Made>(), std::forward<Args>(args)..., t);
    // Only the address is stored, with no target link: the tween's end with the transform comes
    // from TransformAccess::Bind, which has the transform watch it.
    made->target = TweenTargetAddress(t);
    made->snapping = snapping;
    // Registering comes last, so the manager receives a tween whose target and snapping are
    // already set.
    return TweenManager::Current().Register(std::move(made));
}

// T must fit the property, a quaternion for the rotations and a vec3 for the rest; TransformAccess
// rejects other pairs at compile time.
template <Property P, class T>
Tween Typed(Transform& t, const T& end, float duration, bool snapping = false) {
    return Make<detail::ValueTween<T, TransformAccess<T, P>>>(t, snapping, end, duration);
}

// Turns the runtime axis into a template argument, so the tween itself never branches on it. Each
// write rereads the vector and replaces one component, which lets an X and a Y tween run on the
// same transform together.
template <Property P>
Tween Axis(Transform& t, int axis, float end, float duration, bool snapping = false) {
    switch (axis) {
    case 0:
        return Make<detail::ValueTween<float, TransformAccess<float, P, 0>>>(t, snapping, end, duration);
    case 1:
        return Make<detail::ValueTween<float, TransformAccess<float, P, 1>>>(t, snapping, end, duration);
    // Takes axis 2 and whatever else is passed, so callers must keep to 0, 1 or 2.
    default:
        return Make<detail::ValueTween<float, TransformAccess<float, P, 2>>>(t, snapping, end, duration);
    }
}

// Hands the Euler angles and mode to RotateTween unconverted, since a quaternion made here could
// no longer tell a full turn from none. Snapping is off for rotations.
template <Property P>
Tween Rotation(Transform& t, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    return Make<detail::RotateTween<TransformAccess<glm::quat, P>>>(t, false, eulerDegrees, duration, mode);
}

// A punch or shake offset (degrees for rotations), added to the start value or turned by.
template <class Offset>
struct Added {
    Offset offset;
    // Each value is computed from the start value, not the last one written, so offsets do not
    // pile up: start (1, 2, 3) with offset (0, 0.5, 0) gives (1, 2.5, 3).
    glm::vec3 operator()(const glm::vec3& start, float progress) const { return start + offset(progress); }
};
template <class Offset>
struct Turned {
    Offset offset;
    glm::quat operator()(const glm::quat& start, float progress) const {
        // The offset is multiplied on the right, which turns about the object's own axes; on the
        // left it would turn about the parent's.
        return start * Quaternions::Euler(offset(progress));
    }
};

// P selects both the value type and the way the offset is applied. World Rotation is not handled:
// it would take the vec3 branch and fail TransformAccess's static_assert.
template <Property P, class Offset>
Tween Shaped(Transform& t, float duration, Offset offset, bool snapping = false) {
    if constexpr (P == Property::LocalRotation) {
        using Made = detail::ShapeTween<glm::quat, TransformAccess<glm::quat, P>, Turned<Offset>>;
        return Make<Made>(t, snapping, Turned<Offset>{std::move(offset)}, duration);
    } else {
        using Made = detail::ShapeTween<glm::vec3, TransformAccess<glm::vec3, P>, Added<Offset>>;
        return Make<Made>(t, snapping, Added<Offset>{std::move(offset)}, duration);
    }
}

} // namespace

Tween TweenMove(Transform& t, const glm::vec3& end, float duration, bool snapping) {
    return Typed<Property::Position>(t, end, duration, snapping);
}
Tween TweenMoveX(Transform& t, float end, float duration, bool snapping) {
    return Axis<Property::Position>(t, 0, end, duration, snapping);
}
Tween TweenMoveY(Transform& t, float end, float duration, bool snapping) {
    return Axis<Property::Position>(t, 1, end, duration, snapping);
}
Tween TweenMoveZ(Transform& t, float end, float duration, bool snapping) {
    return Axis<Property::Position>(t, 2, end, duration, snapping);
}

Tween TweenLocalMove(Transform& t, const glm::vec3& end, float duration, bool snapping) {
    return Typed<Property::LocalPosition>(t, end, duration, snapping);
}
Tween TweenLocalMoveX(Transform& t, float end, float duration, bool snapping) {
    return Axis<Property::LocalPosition>(t, 0, end, duration, snapping);
}
Tween TweenLocalMoveY(Transform& t, float end, float duration, bool snapping) {
    return Axis<Property::LocalPosition>(t, 1, end, duration, snapping);
}
Tween TweenLocalMoveZ(Transform& t, float end, float duration, bool snapping) {
    return Axis<Property::LocalPosition>(t, 2, end, duration, snapping);
}

Tween TweenRotate(Transform& t, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    return Rotation<Property::Rotation>(t, eulerDegrees, duration, mode);
}
Tween TweenRotateQuaternion(Transform& t, const glm::quat& end, float duration) {
    return Typed<Property::Rotation>(t, end, duration);
}
Tween TweenLocalRotate(Transform& t, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    return Rotation<Property::LocalRotation>(t, eulerDegrees, duration, mode);
}
// The end is already a quaternion, so this goes through Typed rather than Rotation and needs no
// RotateMode.
Tween TweenLocalRotateQuaternion(Transform& t, const glm::quat& end, float duration) {
    return Typed<Property::LocalRotation>(t, end, duration);
}

Tween TweenScale(Transform& t, const glm::vec3& end, float duration) {
    return Typed<Property::LocalScale>(t, end, duration);
}
Tween TweenScale(Transform& t, float uniformEnd, float duration) {
    // The explicit vec3 selects the other overload; passing the float on would make this function
    // call itself. An end of 2 becomes (2, 2, 2).
    return TweenScale(t, glm::vec3(uniformEnd), duration);
}
Tween TweenScaleX(Transform& t, float end, float duration) {
    return Axis<Property::LocalScale>(t, 0, end, duration);
}
Tween TweenScaleY(Transform& t, float end, float duration) {
    return Axis<Property::LocalScale>(t, 1, end, duration);
}
Tween TweenScaleZ(Transform& t, float end, float duration) {
    return Axis<Property::LocalScale>(t, 2, end, duration);
}

Tween TweenPunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato, float elasticity,
                         bool snapping) {
    // The duration is needed twice: as the tween's length and by PunchOffset to shape the motion.
    // The two must stay equal, as in the other punches and shakes.
    return Shaped<Property::LocalPosition>(t, duration, PunchOffset(punch, duration, vibrato, elasticity),
                                           snapping);
}
Tween TweenPunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    return Shaped<Property::LocalScale>(t, duration, PunchOffset(punch, duration, vibrato, elasticity));
}
Tween TweenPunchRotation(Transform& t, const glm::vec3& punchDegrees, float duration, int vibrato,
                         float elasticity) {
    return Shaped<Property::LocalRotation>(t, duration,
                                           PunchOffset(punchDegrees, duration, vibrato, elasticity));
}

// Shakes take the duration before the strength, the reverse of the punches. With the single-number
// form, swapped arguments would still compile.
Tween TweenShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato,
                         float randomness, bool fadeOut) {
    return Shaped<Property::LocalPosition>(t, duration,
                                           ShakeOffset(strength, duration, vibrato, randomness, fadeOut));
}
Tween TweenShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                         bool fadeOut) {
    return TweenShakePosition(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}
Tween TweenShakeRotation(Transform& t, float duration, const glm::vec3& strengthDegrees, int vibrato,
                         float randomness, bool fadeOut) {
    // Strengths are in degrees because Turned passes the offset to Quaternions::Euler.
    return Shaped<Property::LocalRotation>(
        t, duration, ShakeOffset(strengthDegrees, duration, vibrato, randomness, fadeOut));
}
Tween TweenShakeRotation(Transform& t, float duration, float strengthDegrees, int vibrato, float randomness,
                         bool fadeOut) {
    return TweenShakeRotation(t, duration, glm::vec3(strengthDegrees), vibrato, randomness, fadeOut);
}
Tween TweenShakeScale(Transform& t, float duration, const glm::vec3& strength, int vibrato, float randomness,
                      bool fadeOut) {
    return Shaped<Property::LocalScale>(t, duration,
                                        ShakeOffset(strength, duration, vibrato, randomness, fadeOut));
}
Tween TweenShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
    return TweenShakeScale(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

// Works by the target address Make stored, so a tween given another target through SetTarget is no
// longer found here.
int KillTweens(Transform& t, bool complete) {
    return TweenManager::Current().KillByTarget(t, complete);
}

} // namespace engine
