#include "engine/tween/TransformTweens.h"

#include "engine/core/Quaternions.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShapes.h"

namespace engine {
namespace {

// The transform is captured by reference: the tween is its target and never runs once it is destroyed.
Tween Targeted(Tween tween, Transform& transform, bool snapping = false) {
    tween.SetTarget(transform);
    if (snapping) tween.SetSnapping(true);
    return tween;
}

Tween MoveAxis(Transform& t, int axis, bool local, float end, float duration, bool snapping) {
    return Targeted(TweenManager::Current().To(
                        [&t, axis, local] { return (local ? t.LocalPosition() : t.Position())[axis]; },
                        [&t, axis, local](float v) {
                            glm::vec3 p = local ? t.LocalPosition() : t.Position();
                            p[axis] = v;
                            if (local)
                                t.SetLocalPosition(p);
                            else
                                t.SetPosition(p);
                        },
                        end, duration),
                    t, snapping);
}

Tween ScaleAxis(Transform& t, int axis, float end, float duration) {
    return Targeted(TweenManager::Current().To([&t, axis] { return t.LocalScale()[axis]; },
                                               [&t, axis](float v) {
                                                   glm::vec3 s = t.LocalScale();
                                                   s[axis] = v;
                                                   t.SetLocalScale(s);
                                               },
                                               end, duration),
                    t);
}

Tween ShapedVector(Transform& t, bool position, float duration, std::function<glm::vec3(float)> offset) {
    auto get = [&t, position] { return position ? t.LocalPosition() : t.LocalScale(); };
    auto set = [&t, position](const glm::vec3& v) {
        if (position)
            t.SetLocalPosition(v);
        else
            t.SetLocalScale(v);
    };
    return Targeted(
        TweenManager::Current().Shaped<glm::vec3>(
            get, set, duration,
            [offset = std::move(offset)](const glm::vec3& start, float p) { return start + offset(p); }),
        t);
}

Tween ShapedRotation(Transform& t, float duration, std::function<glm::vec3(float)> offset) {
    return Targeted(TweenManager::Current().Shaped<glm::quat>(
                        [&t] { return t.LocalRotation(); },
                        [&t](const glm::quat& q) { t.SetLocalRotation(q); }, duration,
                        [offset = std::move(offset)](const glm::quat& start, float p) {
                            return start * Quaternions::Euler(offset(p));
                        }),
                    t);
}

} // namespace

Tween TweenMove(Transform& t, const glm::vec3& end, float duration, bool snapping) {
    return Targeted(TweenManager::Current().To([&t] { return t.Position(); },
                                               [&t](const glm::vec3& v) { t.SetPosition(v); }, end, duration),
                    t, snapping);
}
Tween TweenMoveX(Transform& t, float end, float duration, bool snapping) {
    return MoveAxis(t, 0, false, end, duration, snapping);
}
Tween TweenMoveY(Transform& t, float end, float duration, bool snapping) {
    return MoveAxis(t, 1, false, end, duration, snapping);
}
Tween TweenMoveZ(Transform& t, float end, float duration, bool snapping) {
    return MoveAxis(t, 2, false, end, duration, snapping);
}

Tween TweenLocalMove(Transform& t, const glm::vec3& end, float duration, bool snapping) {
    return Targeted(TweenManager::Current().To([&t] { return t.LocalPosition(); },
                                               [&t](const glm::vec3& v) { t.SetLocalPosition(v); }, end,
                                               duration),
                    t, snapping);
}
Tween TweenLocalMoveX(Transform& t, float end, float duration, bool snapping) {
    return MoveAxis(t, 0, true, end, duration, snapping);
}
Tween TweenLocalMoveY(Transform& t, float end, float duration, bool snapping) {
    return MoveAxis(t, 1, true, end, duration, snapping);
}
Tween TweenLocalMoveZ(Transform& t, float end, float duration, bool snapping) {
    return MoveAxis(t, 2, true, end, duration, snapping);
}

Tween TweenRotate(Transform& t, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    return Targeted(TweenManager::Current().Rotate([&t] { return t.Rotation(); },
                                                   [&t](const glm::quat& q) { t.SetRotation(q); },
                                                   eulerDegrees, duration, mode),
                    t);
}
Tween TweenRotateQuaternion(Transform& t, const glm::quat& end, float duration) {
    return Targeted(TweenManager::Current().To([&t] { return t.Rotation(); },
                                               [&t](const glm::quat& q) { t.SetRotation(q); }, end, duration),
                    t);
}
Tween TweenLocalRotate(Transform& t, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    return Targeted(TweenManager::Current().Rotate([&t] { return t.LocalRotation(); },
                                                   [&t](const glm::quat& q) { t.SetLocalRotation(q); },
                                                   eulerDegrees, duration, mode),
                    t);
}
Tween TweenLocalRotateQuaternion(Transform& t, const glm::quat& end, float duration) {
    return Targeted(TweenManager::Current().To([&t] { return t.LocalRotation(); },
                                               [&t](const glm::quat& q) { t.SetLocalRotation(q); }, end,
                                               duration),
                    t);
}

Tween TweenScale(Transform& t, const glm::vec3& end, float duration) {
    return Targeted(TweenManager::Current().To([&t] { return t.LocalScale(); },
                                               [&t](const glm::vec3& v) { t.SetLocalScale(v); }, end,
                                               duration),
                    t);
}
Tween TweenScale(Transform& t, float uniformEnd, float duration) {
    return TweenScale(t, glm::vec3(uniformEnd), duration);
}
Tween TweenScaleX(Transform& t, float end, float duration) {
    return ScaleAxis(t, 0, end, duration);
}
Tween TweenScaleY(Transform& t, float end, float duration) {
    return ScaleAxis(t, 1, end, duration);
}
Tween TweenScaleZ(Transform& t, float end, float duration) {
    return ScaleAxis(t, 2, end, duration);
}

Tween TweenPunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato, float elasticity,
                         bool snapping) {
    Tween tween = ShapedVector(t, true, duration, TweenShapes::Punch(punch, duration, vibrato, elasticity));
    if (snapping) tween.SetSnapping(true);
    return tween;
}
Tween TweenPunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    return ShapedVector(t, false, duration, TweenShapes::Punch(punch, duration, vibrato, elasticity));
}
Tween TweenPunchRotation(Transform& t, const glm::vec3& punchDegrees, float duration, int vibrato,
                         float elasticity) {
    return ShapedRotation(t, duration, TweenShapes::Punch(punchDegrees, duration, vibrato, elasticity));
}

Tween TweenShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato,
                         float randomness, bool fadeOut) {
    return ShapedVector(t, true, duration,
                        TweenShapes::Shake(strength, duration, vibrato, randomness, fadeOut));
}
Tween TweenShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                         bool fadeOut) {
    return TweenShakePosition(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}
Tween TweenShakeRotation(Transform& t, float duration, const glm::vec3& strengthDegrees, int vibrato,
                         float randomness, bool fadeOut) {
    return ShapedRotation(t, duration,
                          TweenShapes::Shake(strengthDegrees, duration, vibrato, randomness, fadeOut));
}
Tween TweenShakeRotation(Transform& t, float duration, float strengthDegrees, int vibrato, float randomness,
                         bool fadeOut) {
    return TweenShakeRotation(t, duration, glm::vec3(strengthDegrees), vibrato, randomness, fadeOut);
}
Tween TweenShakeScale(Transform& t, float duration, const glm::vec3& strength, int vibrato, float randomness,
                      bool fadeOut) {
    return ShapedVector(t, false, duration,
                        TweenShapes::Shake(strength, duration, vibrato, randomness, fadeOut));
}
Tween TweenShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
    return TweenShakeScale(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

int KillTweens(Transform& t, bool complete) {
    return TweenManager::Current().KillByTarget(t, complete);
}

} // namespace engine
