#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Transform.h"
#include "engine/tween/RotateTween.h"
#include "engine/tween/Tween.h"

namespace engine {

// Tween shortcuts for a Transform, made on the current engine's TweenManager. Each one has the transform
// as its target, so Tweens::KillByTarget(transform) (or DOKill) stops it and destroying the transform's
// object kills it silently. The start value is read when the tween starts (after its delay).
//
// Positions: world (DOMove) or local (DOLocalMove); the X/Y/Z forms move one axis and leave the others
// as they are at each step. Rotations take Euler angles in degrees; RotateMode::Fast (the default) takes
// the shortest way, the *Quaternion forms always do. Scales are local.

Tween DOMove(Transform& transform, const glm::vec3& end, float duration, bool snapping = false);
Tween DOMoveX(Transform& transform, float end, float duration, bool snapping = false);
Tween DOMoveY(Transform& transform, float end, float duration, bool snapping = false);
Tween DOMoveZ(Transform& transform, float end, float duration, bool snapping = false);
Tween DOLocalMove(Transform& transform, const glm::vec3& end, float duration, bool snapping = false);
Tween DOLocalMoveX(Transform& transform, float end, float duration, bool snapping = false);
Tween DOLocalMoveY(Transform& transform, float end, float duration, bool snapping = false);
Tween DOLocalMoveZ(Transform& transform, float end, float duration, bool snapping = false);

Tween DORotate(Transform& transform, const glm::vec3& eulerDegrees, float duration,
               RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform& transform, const glm::quat& end, float duration);
Tween DOLocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration,
                    RotateMode mode = RotateMode::Fast);
Tween DOLocalRotateQuaternion(Transform& transform, const glm::quat& end, float duration);

Tween DOScale(Transform& transform, const glm::vec3& end, float duration);
Tween DOScale(Transform& transform, float uniformEnd, float duration);
Tween DOScaleX(Transform& transform, float end, float duration);
Tween DOScaleY(Transform& transform, float end, float duration);
Tween DOScaleZ(Transform& transform, float end, float duration);

// Punches (see TweenShapes::Punch): the value is pushed by `punch` and springs back to where it started.
// Position and rotation are local; the rotation punch is in Euler degrees about the object's own axes.
Tween DOPunchPosition(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f, bool snapping = false);
Tween DOPunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                   float elasticity = 1.0f);
Tween DOPunchRotation(Transform& transform, const glm::vec3& punchDegrees, float duration, int vibrato = 10,
                      float elasticity = 1.0f);

// Shakes (see TweenShapes::Shake): random offsets of up to `strength` per axis around the start value,
// ending on it. A single number shakes every axis by that much. Position and rotation are local; the
// rotation shake's strength is in degrees about the object's own axes (z is the screen axis for UI).
Tween DOShakePosition(Transform& transform, float duration, const glm::vec3& strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeRotation(Transform& transform, float duration, const glm::vec3& strengthDegrees,
                      int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeRotation(Transform& transform, float duration, float strengthDegrees = 90.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeScale(Transform& transform, float duration, const glm::vec3& strength, int vibrato = 10,
                   float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeScale(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                   float randomness = 90.0f, bool fadeOut = true);

// Kills the tweens whose target is this transform; returns how many.
int DOKill(Transform& transform, bool complete = false);

} // namespace engine
