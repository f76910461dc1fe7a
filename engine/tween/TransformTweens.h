#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Transform.h"
#include "engine/tween/RotateTween.h"
#include "engine/tween/Tween.h"

namespace engine {

// Tween shortcuts for a Transform, made on the current engine's TweenManager. Each one has the transform
// as its target, so Tweens::KillByTarget(transform) (or KillTweens) stops it and destroying the transform's
// object kills it silently. The start value is read when the tween starts (after its delay).
//
// Positions: world (TweenMove) or local (TweenLocalMove); the X/Y/Z forms move one axis and leave the others
// as they are at each step. Rotations take Euler angles in degrees; RotateMode::Fast (the default) takes
// the shortest way, the *Quaternion forms always do. Scales are local.

Tween TweenMove(Transform& transform, const glm::vec3& end, float duration, bool snapping = false);
Tween TweenMoveX(Transform& transform, float end, float duration, bool snapping = false);
Tween TweenMoveY(Transform& transform, float end, float duration, bool snapping = false);
Tween TweenMoveZ(Transform& transform, float end, float duration, bool snapping = false);
Tween TweenLocalMove(Transform& transform, const glm::vec3& end, float duration, bool snapping = false);
Tween TweenLocalMoveX(Transform& transform, float end, float duration, bool snapping = false);
Tween TweenLocalMoveY(Transform& transform, float end, float duration, bool snapping = false);
Tween TweenLocalMoveZ(Transform& transform, float end, float duration, bool snapping = false);

Tween TweenRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration,
                  RotateMode mode = RotateMode::Fast);
Tween TweenRotateQuaternion(Transform& transform, const glm::quat& end, float duration);
Tween TweenLocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration,
                       RotateMode mode = RotateMode::Fast);
Tween TweenLocalRotateQuaternion(Transform& transform, const glm::quat& end, float duration);

Tween TweenScale(Transform& transform, const glm::vec3& end, float duration);
Tween TweenScale(Transform& transform, float uniformEnd, float duration);
Tween TweenScaleX(Transform& transform, float end, float duration);
Tween TweenScaleY(Transform& transform, float end, float duration);
Tween TweenScaleZ(Transform& transform, float end, float duration);

// Punches (see TweenShapes::Punch): the value is pushed by `punch` and springs back to where it started.
// Position and rotation are local; the rotation punch is in Euler degrees about the object's own axes.
Tween TweenPunchPosition(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                         float elasticity = 1.0f, bool snapping = false);
Tween TweenPunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
Tween TweenPunchRotation(Transform& transform, const glm::vec3& punchDegrees, float duration,
                         int vibrato = 10, float elasticity = 1.0f);

// Shakes (see TweenShapes::Shake): random offsets of up to `strength` per axis around the start value,
// ending on it. A single number shakes every axis by that much. Position and rotation are local; the
// rotation shake's strength is in degrees about the object's own axes (z is the screen axis for UI).
Tween TweenShakePosition(Transform& transform, float duration, const glm::vec3& strength, int vibrato = 10,
                         float randomness = 90.0f, bool fadeOut = true);
Tween TweenShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                         float randomness = 90.0f, bool fadeOut = true);
Tween TweenShakeRotation(Transform& transform, float duration, const glm::vec3& strengthDegrees,
                         int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
Tween TweenShakeRotation(Transform& transform, float duration, float strengthDegrees = 90.0f,
                         int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
Tween TweenShakeScale(Transform& transform, float duration, const glm::vec3& strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween TweenShakeScale(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);

// Kills the tweens whose target is this transform; returns how many.
int KillTweens(Transform& transform, bool complete = false);

} // namespace engine
