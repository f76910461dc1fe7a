#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/GameObject.h"

namespace engine {

// A template for objects: a named builder that declares the type of its root component, so "is this
// template a T" is answered without building it. Templates belong to no scene. Copies share the builder.
class Prefab {
public:
    Prefab() = default;

    // The builder fills the new root object (and may add children) and returns its root component.
    template <class TRoot>
    static Prefab Make(std::string name, std::function<TRoot&(GameObject&)> builder) {
        Prefab p;
        p.impl = std::make_shared<Impl>();
        p.impl->name = std::move(name);
        p.impl->rootType = typeid(TRoot);
        p.impl->build = [b = std::move(builder)](GameObject& go) -> Component& { return b(go); };
        // Derived-to-base matching is what the language's exception handling already knows.
        p.impl->throwRoot = [] { throw static_cast<TRoot*>(nullptr); };
        return p;
    }

    explicit operator bool() const { return static_cast<bool>(impl); }
    const std::string& Name() const;
    std::type_index RootType() const { return impl ? impl->rootType : std::type_index(typeid(void)); }

    // True when the root component is a T (its own class or one it derives from).
    template <class T>
    bool Is() const {
        if (!impl) return false;
        try {
            impl->throwRoot();
        } catch (T*) {
            return true;
        } catch (...) {
            return false;
        }
        return false;
    }

    // Builds an instance. Under a parent it keeps the template's local placement. Awake and OnEnable run
    // during the call, Start in the next frame.
    GameObject& Instantiate(Transform* parent = nullptr) const;
    GameObject& Instantiate(const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr) const;
    template <class T>
    T* InstantiateAs(Transform* parent = nullptr) const {
        return dynamic_cast<T*>(&BuildRoot(parent, nullptr));
    }
    template <class T>
    T* InstantiateAs(const glm::vec3& position, const glm::quat& rotation,
                     Transform* parent = nullptr) const {
        Pose pose{position, rotation};
        return dynamic_cast<T*>(&BuildRoot(parent, &pose));
    }

    bool operator==(const Prefab& other) const { return impl == other.impl; }

private:
    struct Impl {
        std::string name;
        std::type_index rootType = typeid(void);
        std::function<Component&(GameObject&)> build;
        std::function<void()> throwRoot;
    };
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
    };
    Component& BuildRoot(Transform* parent, const Pose* pose) const;
    std::shared_ptr<Impl> impl;
};

} // namespace engine
