#include "engine/tween/TransformTweens.h"

#include <type_traits>

#include "engine/core/Quaternions.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShapes.h"

namespace engine {
namespace {

enum class Property : uint8_t { Position, LocalPosition, LocalScale, Rotation, LocalRotation };

// Reads and writes one property of a transform (one axis of it when T is float) with no function object in
// between. The transform tells it when it goes, which ends the tween: a step asks nothing of the
// transform's lifetime.
template <class T>
class TransformAccess final : public TransformWatcher {
public:
    TransformAccess(Transform& transform, Property property, int axis)
        : transform(&transform), property(property), axis(axis) {}
    ~TransformAccess() { Release(); }

    void Bind(detail::TweenCore& core) {
        owner = &core;
        transform->Watch(*this);
    }
    T Get() const {
        if (!transform) return T{};
        if constexpr (std::is_same_v<T, glm::quat>)
            return property == Property::Rotation ? transform->Rotation() : transform->LocalRotation();
        else if constexpr (std::is_same_v<T, float>)
            return ReadVector()[axis];
        else
            return ReadVector();
    }
    void Set(const T& value) {
        if (!transform) return;
        if constexpr (std::is_same_v<T, glm::quat>) {
            if (property == Property::Rotation)
                transform->SetRotation(value);
            else
                transform->SetLocalRotation(value);
        } else if constexpr (std::is_same_v<T, float>) {
            glm::vec3 v = ReadVector();
            v[axis] = value;
            WriteVector(v);
        } else {
            WriteVector(value);
        }
    }
    void Release() {
        if (!transform) return;
        transform->Unwatch(*this);
        transform = nullptr;
    }
    const Object* Written() const { return transform; }
    void TransformGone() override {
        transform = nullptr;
        owner->targetGone = true;
    }

private:
    glm::vec3 ReadVector() const {
        switch (property) {
        case Property::Position:
            return transform->Position();
        case Property::LocalPosition:
            return transform->LocalPosition();
        default:
            return transform->LocalScale();
        }
    }
    void WriteVector(const glm::vec3& v) {
        switch (property) {
        case Property::Position:
            transform->SetPosition(v);
            break;
        case Property::LocalPosition:
            transform->SetLocalPosition(v);
            break;
        default:
            transform->SetLocalScale(v);
            break;
        }
    }

    Transform* transform;
    detail::TweenCore* owner = nullptr;
    Property property;
    int axis; // for one axis (T is float)
};

// A shortcut with the transform as its target, reading and writing it directly.
template <class T>
Tween Typed(Transform& t, Property property, int axis, const T& end, float duration, bool snapping = false) {
    using Made = detail::ValueTween<T, TransformAccess<T>>;
    auto made = std::allocate_shared<Made>(PoolAllocator<Made>(), end, duration, t, property, axis);
    made->target = TweenTargetAddress(t);
    made->snapping = snapping;
    return TweenManager::Current().Register(std::move(made));
}

// The transform is captured by reference: the tween is its target and never runs once it is destroyed.
Tween Targeted(Tween tween, Transform& transform, bool snapping = false) {
    tween.SetTarget(transform);
    if (snapping) tween.SetSnapping(true);
    return tween;
}

Tween MoveAxis(Transform& t, int axis, bool local, float end, float duration, bool snapping) {
    return Typed(t, local ? Property::LocalPosition : Property::Position, axis, end, duration, snapping);
}

Tween ScaleAxis(Transform& t, int axis, float end, float duration) {
    return Typed(t, Property::LocalScale, axis, end, duration);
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
    return Typed(t, Property::Position, -1, end, duration, snapping);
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
    return Typed(t, Property::LocalPosition, -1, end, duration, snapping);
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
    return Typed(t, Property::Rotation, -1, end, duration);
}
Tween TweenLocalRotate(Transform& t, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    return Targeted(TweenManager::Current().Rotate([&t] { return t.LocalRotation(); },
                                                   [&t](const glm::quat& q) { t.SetLocalRotation(q); },
                                                   eulerDegrees, duration, mode),
                    t);
}
Tween TweenLocalRotateQuaternion(Transform& t, const glm::quat& end, float duration) {
    return Typed(t, Property::LocalRotation, -1, end, duration);
}

Tween TweenScale(Transform& t, const glm::vec3& end, float duration) {
    return Typed(t, Property::LocalScale, -1, end, duration);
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
