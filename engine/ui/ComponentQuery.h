#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Which components of an object take part in UI work: alive, not marked for destruction, and active and
// enabled (a plain component: on an object active in the hierarchy).
class ComponentQuery {
public:
    static bool Takes(const Component& component) {
        if (!component.IsAlive() || component.IsDestroyPending()) return false;
        if (auto* b = dynamic_cast<const Behaviour*>(&component)) return b->IsActiveAndEnabled();
        return component.GetGameObject().ActiveInHierarchy();
    }

    // The components of the object that are a T and take part, in component order.
    template <class T>
    static std::vector<T*> Active(const GameObject& object) {
        std::vector<T*> out;
        for (auto& c : object.Components())
            if (auto* t = dynamic_cast<T*>(c.get()))
                if (Takes(*c)) out.push_back(t);
        return out;
    }

    template <class T>
    static T* FirstActive(const GameObject& object) {
        for (auto& c : object.Components())
            if (auto* t = dynamic_cast<T*>(c.get()))
                if (Takes(*c)) return t;
        return nullptr;
    }
};

} // namespace engine
