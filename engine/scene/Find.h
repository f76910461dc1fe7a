#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

// Searches every loaded scene in load order (the persistent scene last), depth-first in hierarchy order,
// components in component order. Inactive objects are skipped unless asked; an object marked by Destroy
// is still found until the frame's destruction phase.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    World::Current().ForEachObject(
        [&](GameObject& go) {
            for (auto& c : go.Components()) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    found = t;
                    return false;
                }
            }
            return true;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    World::Current().ForEachObject(
        [&](GameObject& go) {
            for (auto& c : go.Components())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        },
        includeInactive);
    return out;
}

} // namespace engine
