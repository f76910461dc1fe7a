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

Tween DOMove(Transform& t, const glm::vec3& end, float duration, bool snapping) {
    return Targeted(TweenManager::Current().To([&t] { return t.Position(); },
                                               [&t](const glm::vec3& v) { t.SetPosition(v); }, end, duration),
                    t, snapping);
}
Tween DOMoveX(Transform& t, float end, float duration, bool snapping) {
    return MoveAxis(t, 0, false, end, duration, snapping);
}
Tween DOMoveY(Transform& t, float end, float duration, bool snapping) {
    return MoveAxis(t, 1, false, end, duration, snapping);
}
Tween DOMoveZ(Transform& t, float end, float duration, bool snapping) {
    return MoveAxis(t, 2, false, end, duration, snapping);
}

Tween DOLocalMove(Transform& t, const glm::vec3& end, float duration, bool snapping) {
    return Targeted(TweenManager::Current().To([&t] { return t.LocalPosition(); },
                                               [&t](const glm::vec3& v) { t.SetLocalPosition(v); }, end,
                                               duration),
                    t, snapping);
}
Tween DOLocalMoveX(Transform& t, float end, float duration, bool snapping) {
    return MoveAxis(t, 0, true, end, duration, snapping);
}
Tween DOLocalMoveY(Transform& t, float end, float duration, bool snapping) {
    return MoveAxis(t, 1, true, end, duration, snapping);
}
Tween DOLocalMoveZ(Transform& t, float end, float duration, bool snapping) {
    return MoveAxis(t, 2, true, end, duration, snapping);
}

Tween DORotate(Transform& t, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    return Targeted(TweenManager::Current().Rotate([&t] { return t.Rotation(); },
                                                   [&t](const glm::quat& q) { t.SetRotation(q); },
                                                   eulerDegrees, duration, mode),
                    t);
}
Tween DORotateQuaternion(Transform& t, const glm::quat& end, float duration) {
    return Targeted(TweenManager::Current().To([&t] { return t.Rotation(); },
                                               [&t](const glm::quat& q) { t.SetRotation(q); }, end, duration),
                    t);
}
Tween DOLocalRotate(Transform& t, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    return Targeted(TweenManager::Current().Rotate([&t] { return t.LocalRotation(); },
                                                   [&t](const glm::quat& q) { t.SetLocalRotation(q); },
                                                   eulerDegrees, duration, mode),
                    t);
}
Tween DOLocalRotateQuaternion(Transform& t, const glm::quat& end, float duration) {
    return Targeted(TweenManager::Current().To([&t] { return t.LocalRotation(); },
                                               [&t](const glm::quat& q) { t.SetLocalRotation(q); }, end,
                                               duration),
                    t);
}

Tween DOScale(Transform& t, const glm::vec3& end, float duration) {
    return Targeted(TweenManager::Current().To([&t] { return t.LocalScale(); },
                                               [&t](const glm::vec3& v) { t.SetLocalScale(v); }, end,
                                               duration),
                    t);
}
Tween DOScale(Transform& t, float uniformEnd, float duration) {
    return DOScale(t, glm::vec3(uniformEnd), duration);
}
Tween DOScaleX(Transform& t, float end, float duration) {
    return ScaleAxis(t, 0, end, duration);
}
Tween DOScaleY(Transform& t, float end, float duration) {
    return ScaleAxis(t, 1, end, duration);
}
Tween DOScaleZ(Transform& t, float end, float duration) {
    return ScaleAxis(t, 2, end, duration);
}

Tween DOPunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato, float elasticity,
                      bool snapping) {
    Tween tween = ShapedVector(t, true, duration, TweenShapes::Punch(punch, duration, vibrato, elasticity));
    if (snapping) tween.SetSnapping(true);
    return tween;
}
Tween DOPunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    return ShapedVector(t, false, duration, TweenShapes::Punch(punch, duration, vibrato, elasticity));
}
Tween DOPunchRotation(Transform& t, const glm::vec3& punchDegrees, float duration, int vibrato,
                      float elasticity) {
    return ShapedRotation(t, duration, TweenShapes::Punch(punchDegrees, duration, vibrato, elasticity));
}

Tween DOShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato, float randomness,
                      bool fadeOut) {
    return ShapedVector(t, true, duration,
                        TweenShapes::Shake(strength, duration, vibrato, randomness, fadeOut));
}
Tween DOShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
    return DOShakePosition(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}
Tween DOShakeRotation(Transform& t, float duration, const glm::vec3& strengthDegrees, int vibrato,
                      float randomness, bool fadeOut) {
    return ShapedRotation(t, duration,
                          TweenShapes::Shake(strengthDegrees, duration, vibrato, randomness, fadeOut));
}
Tween DOShakeRotation(Transform& t, float duration, float strengthDegrees, int vibrato, float randomness,
                      bool fadeOut) {
    return DOShakeRotation(t, duration, glm::vec3(strengthDegrees), vibrato, randomness, fadeOut);
}
Tween DOShakeScale(Transform& t, float duration, const glm::vec3& strength, int vibrato, float randomness,
                   bool fadeOut) {
    return ShapedVector(t, false, duration,
                        TweenShapes::Shake(strength, duration, vibrato, randomness, fadeOut));
}
Tween DOShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness,
                   bool fadeOut) {
    return DOShakeScale(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

int DOKill(Transform& t, bool complete) {
    return TweenManager::Current().KillByTarget(t, complete);
}

} // namespace engine
