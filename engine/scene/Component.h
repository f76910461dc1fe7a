#pragma once

#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Something attached to a game object. Plain components get no life-cycle calls; Behaviour adds them.
class Component : public Object {
public:
    Component() = default;
    // A component copy belongs to no object until attached.
    Component(const Component& other) : Object(other) {}
    ~Component() override = default;

    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const { return *transform; }
    bool HasGameObject() const { return gameObject != nullptr; }

    // Shortcuts to the owner's queries.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // The game object's name: setting it renames the object. Empty while unattached.
    const std::string& Name() const override;
    void SetName(std::string value) override;
    const std::string& Tag() const;
    bool CompareTag(const std::string& tag) const;
    // Marked by Destroy; it still answers queries until the end of the frame.
    bool IsDestroyPending() const { return destroyPending; }
    // The concrete class this component was added as.
    std::type_index ExactType() const { return typeid(*this); }

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr; // the owner's, kept here so hot paths skip a hop
    // Bits, so that a derived class's own fields start in the same word.
    bool destroyPending : 1 = false;
    bool destroyQueued : 1 = false; // Destroy asked for it by itself (not only through its object)
};

} // namespace engine

// The query shortcuts above are defined with GameObject; every user of a component gets them.
#include "engine/scene/GameObject.h"
