#pragma once

#include "engine/core/Bounds.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Transform;
}

namespace templ {

class SceneObjectExtensions {
public:
    // The box around every renderer on obj and its active children; empty (centre and size 0) without one.
    static engine::Bounds GetBounds(const engine::GameObject& obj);
    // The same over enabled renderers only.
    static engine::Bounds GetVisibleBounds(const engine::GameObject& obj);
    // Multiplies the local scale by the smallest ratio of target size to visible size over the three axes.
    static void ScaleToBounds(engine::GameObject& obj, const engine::Bounds& targetBounds);

    // The T component of obj, added when it has none.
    template <class T>
    static T& GetOrAddComponent(engine::GameObject& obj) {
        return obj.GetOrAddComponent<T>();
    }

    // Adds a component of source's exact class to destination with the serialised fields of source
    // (engine::ComponentClass); other fields keep their defaults. Null when it cannot be added.
    static engine::Component* CopyComponent(engine::GameObject& destination, const engine::Component& source);

    // True for an object outside every scene of the build (a template, or one kept across scenes).
    static bool IsTemplate(const engine::GameObject& obj);
    static bool IsTemplate(const engine::Transform& t);
};

} // namespace templ
