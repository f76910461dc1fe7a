#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <type_traits>

#include "engine/scene/Transform.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

enum class TransformProperty : uint8_t { Position, LocalPosition, LocalScale, Rotation, LocalRotation };

// Reads and writes one property of a transform (one axis of it when T is float and Axis is 0 to 2) with
// no function object in between; the property is part of the type, so a step does not look it up. The
// tween watches the transform: when it goes, the tween is over and this forgets it, so a step asks nothing
// of the transform's lifetime.
template <class T, TransformProperty Property, int Axis = -1>
class TransformAccess {
public:
    static constexpr bool IsRotation =
        Property == TransformProperty::Rotation || Property == TransformProperty::LocalRotation;
    static_assert(IsRotation == std::is_same_v<T, glm::quat>, "rotations are quaternions");
    static_assert(std::is_same_v<T, float> == (Axis >= 0 && Axis < 3), "one axis is a float");

    explicit TransformAccess(Transform& transform) : transform(&transform) {}

    void Bind(TweenCore& core) { transform->Watch(core); }
    T Get() const {
        if (!transform) return T{};
        if constexpr (IsRotation)
            return Property == TransformProperty::Rotation ? transform->Rotation()
                                                           : transform->LocalRotation();
        else if constexpr (Axis >= 0)
            return ReadVector()[Axis];
        else
            return ReadVector();
    }
    void Set(const T& value) {
        if (!transform) return;
        if constexpr (Property == TransformProperty::Rotation) {
            transform->SetRotation(value);
        } else if constexpr (Property == TransformProperty::LocalRotation) {
            transform->SetLocalRotation(value);
        } else if constexpr (Axis >= 0) {
            glm::vec3 v = ReadVector();
            v[Axis] = value;
            WriteVector(v);
        } else {
            WriteVector(value);
        }
    }
    void Release(TweenCore& core) {
        if (!transform) return;
        transform->Unwatch(core);
        transform = nullptr;
    }
    void Gone() { transform = nullptr; }
    const Object* Written() const { return transform; }

private:
    glm::vec3 ReadVector() const {
        if constexpr (Property == TransformProperty::Position)
            return transform->Position();
        else if constexpr (Property == TransformProperty::LocalPosition)
            return transform->LocalPosition();
        else
            return transform->LocalScale();
    }
    void WriteVector(const glm::vec3& v) {
        if constexpr (Property == TransformProperty::Position)
            transform->SetPosition(v);
        else if constexpr (Property == TransformProperty::LocalPosition)
            transform->SetLocalPosition(v);
        else
            transform->SetLocalScale(v);
    }

    Transform* transform;
};

} // namespace engine::detail
