/*
 * Measures an object's renderers as one box, scales the object by that box, copies components and
 * tells templates from scene objects. Both bounds methods share one loop and differ only in
 * whether disabled renderers count. ScaleToBounds uses the visible box, so disabled renderers do
 * not affect the scale.
 */
#include "template/foundation/extensions/SceneObjectExtensions.h"

#include <algorithm>
#include <limits>

#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace templ {

namespace {

engine::Bounds Encapsulating(const engine::GameObject& obj, bool enabledOnly) {
    engine::Bounds bounds;
    bool any = false;
    for (engine::Renderer* renderer : obj.GetComponentsInChildren<engine::Renderer>()) {
        if (enabledOnly && !renderer->Enabled()) continue;
        // The first box replaces the default one; merging it instead would stretch the result to
        // include the origin.
        if (!any) {
            bounds = renderer->GetBounds();
            any = true;
        } else {
            bounds.Encapsulate(renderer->GetBounds());
        }
    }
    return bounds;
}

} // namespace

engine::Bounds SceneObjectExtensions::GetBounds(const engine::GameObject& obj) {
    return Encapsulating(obj, false);
}

engine::Bounds SceneObjectExtensions::GetVisibleBounds(const engine::GameObject& obj) {
    return Encapsulating(obj, true);
}

void SceneObjectExtensions::ScaleToBounds(engine::GameObject& obj, const engine::Bounds& targetBounds) {
    const glm::vec3 target = targetBounds.Size();
    const glm::vec3 visible = GetVisibleBounds(obj).Size();
    // Taking the smallest ratio keeps the proportions: target (4, 4, 4) over visible (2, 1, 4)
    // gives 2, 4 and 1, so m is 1. An axis of visible size 0 gives infinity or not a number,
    // neither of which replaces m, so a flat object is fitted by its other axes.
    float m = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis)
        m = std::min(m, target[axis] / visible[axis]);
    auto& t = obj.GetTransform();
    t.SetLocalScale(t.LocalScale() * m);
}

engine::Component* SceneObjectExtensions::CopyComponent(engine::GameObject& destination,
                                                        const engine::Component& source) {
    return engine::ComponentClass::AddCopy(destination, source);
}

bool SceneObjectExtensions::IsTemplate(const engine::GameObject& obj) {
    const engine::Scene* scene = obj.GetScene();
    // The null test must come first, as an object without a scene has no build index to read.
    return !scene || scene->BuildIndex() < 0;
}

bool SceneObjectExtensions::IsTemplate(const engine::Transform& t) {
    return IsTemplate(t.GetGameObject());
}

} // namespace templ
