#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/NamedObject.h"
#include "engine/core/PooledArray.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentClass.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// Named layers (0 to 31). Built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and
// 5 "UI"; a game names its own with Define at start-up.
class Layers {
public:
    static int NameToLayer(const std::string& name); // -1 when unknown
    static std::string LayerToName(int layer);
    static void Define(int layer, const std::string& name);
    static int Mask(std::initializer_list<std::string> names);
};

// An object in a scene's tree. It owns its components (the transform first) and its children.
class GameObject : public NamedObject {
public:
    // Made in the active scene, as a root, active.
    static GameObject& Create(std::string name = "GameObject");
    static GameObject& Create(std::string name, Transform* parent);
    ~GameObject() override;

    // Puts `made` in the transform's place with the same local pose (children keep their local poses);
    // handles to the old transform read null. For transform kinds of upper layers (the UI's, see
    // engine/ui/GameObjectUi.h).
    Transform& ReplaceTransform(std::unique_ptr<Transform> made);

    Transform& GetTransform() const { return *transform; }
    Scene* GetScene() const { return scene; }

    // A class marked one per object (ComponentClass) is refused a second time, with a warning: the answer
    // is then the component already there.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        [[maybe_unused]] static const bool declared = ComponentClass::Declare<T>();
        if constexpr (ComponentClass::IsOnePerObject<T>()) {
            if (T* existing = LiveComponentExact<T>()) {
                ComponentClass::RefuseSecond(*this, typeid(T));
                return *existing;
            }
        }
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *made;
        if constexpr (requires { T::template UpdateMaskOf<T>(); })
            made->SetUpdateMask(T::template UpdateMaskOf<T>());
        Attach(std::move(made), typeid(T));
        return ref;
    }
    template <class T>
    T& GetOrAddComponent() {
        if (T* found = GetComponent<T>()) return *found;
        return AddComponent<T>();
    }

    // First in component order that is a T (or derives from it, or implements it).
    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Components whose class is exactly T.
    template <class T>
    T* GetComponentExact() const {
        for (auto& c : components)
            if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
        return nullptr;
    }
    // The component whose class is exactly T and that is not marked for destruction.
    template <class T>
    T* LiveComponentExact() const {
        for (auto& c : components)
            if (typeid(*c) == typeid(T) && !c->IsDestroyPending()) return static_cast<T*>(c.get());
        return nullptr;
    }
    // Depth-first in hierarchy order, this object first. Inactive objects are skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object, then its parents upwards.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* go = this; go; go = go->parent)
            if (includeInactive || go->activeInHierarchy)
                if (T* t = go->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const GameObject* go = this; go; go = go->parent)
            if (includeInactive || go->activeInHierarchy)
                for (T* t : go->GetComponents<T>())
                    out.push_back(t);
        return out;
    }
    const PooledArray<std::unique_ptr<Component>>& Components() const { return components; }

    void SetActive(bool value);
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }

    const std::string& Tag() const { return TagName(tag); }
    void SetTag(std::string value) { tag = InternTag(std::move(value)); }
    bool CompareTag(const std::string& value) const { return Tag() == value; }
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }
    // Marked by Destroy; it still answers queries until the end of the frame.
    bool IsDestroyPending() const { return destroyPending; }

    GameObject* Parent() const { return parent; }
    const PooledArray<std::unique_ptr<GameObject>>& Children() const { return children; }

    // First active object with the tag, in scene order then hierarchy order; null when none. Objects
    // marked by Destroy are found until the frame's destruction phase.
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    // First active object with the name.
    static GameObject* Find(const std::string& name);

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component, std::type_index type);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy) return;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children)
            child->CollectInChildren(out, includeInactive);
    }

    PooledArray<std::unique_ptr<Component>> components;
    PooledArray<std::unique_ptr<GameObject>> children;
    Transform* transform = nullptr;
    GameObject* parent = nullptr;
    Scene* scene = nullptr;
    // Tags are a handful of names shared by many objects: each object holds the index of its name's one
    // copy (0 is "Untagged").
    static uint16_t InternTag(std::string value);
    static const std::string& TagName(uint16_t index);
    uint16_t tag = 0;
    bool activeSelf : 1 = true;
    bool activeInHierarchy : 1 = false;
    bool destroyPending : 1 = false;
    bool destroyQueued : 1 = false; // Destroy asked for it by itself (not only through a doomed parent)
    int layer = 0;
};

template <class T>
Component* ComponentClass::MakeOn(GameObject& destination) {
    T* before = IsOnePerObject<T>() ? destination.LiveComponentExact<T>() : nullptr;
    T& made = destination.AddComponent<T>();
    return &made == before ? nullptr : &made;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject->GetComponentInParent<T>(includeInactive);
}

} // namespace engine
