/*
 * Builds instances of a prefab: BuildRoot creates the root object, runs the stored builder on it
 * and applies the pose if one is given, and both Instantiate overloads return the object of the
 * resulting root component. All of this happens inside one awake batch of the World.
 */
#include "engine/scene/Prefab.h"

#include <stdexcept>

#include "engine/scene/World.h"

namespace engine {

const std::string& Prefab::Name() const {
    static const std::string none;
    return impl ? impl->name : none;
}

Component& Prefab::BuildRoot(Transform* parent, const Pose* pose) const {
    if (!impl) throw std::logic_error("Instantiate of an empty prefab");
    World& world = World::Current();
    world.BeginAwakeBatch();
    GameObject& root = world.CreateObject(impl->name + "(Clone)", parent, nullptr);
    Component* rootComponent = nullptr;
    try {
        rootComponent = &impl->build(root);
    } catch (...) {
        // The batch is closed on this path too, so that each begin has its end when a builder
        // throws.
        world.EndAwakeBatch();
        throw;
    }
    if (pose) {
        // Set after the builder has run, so the caller's pose replaces any the builder gave the
        // root.
        root.GetTransform().SetPosition(pose->position);
        root.GetTransform().SetRotation(pose->rotation);
    }
    world.EndAwakeBatch();
    return *rootComponent;
}

GameObject& Prefab::Instantiate(Transform* parent) const {
    return BuildRoot(parent, nullptr).GetGameObject();
}

GameObject& Prefab::Instantiate(const glm::vec3& position, const glm::quat& rotation,
                                Transform* parent) const {
    Pose pose{position, rotation};
    return BuildRoot(parent, &pose).GetGameObject();
}

} // namespace engine
