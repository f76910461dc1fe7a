#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ComponentQuery.h"

namespace engine {

// Sends an event to the handling components of an object. A component handles an event type when it
// implements the handler interface and takes part (ComponentQuery::Takes).
class ExecuteEvents {
public:
    template <class Handler>
    static bool CanHandle(const GameObject& object) {
        return object.ActiveInHierarchy() && ComponentQuery::FirstActive<Handler>(object) != nullptr;
    }

    // The object itself or its nearest parent that handles the event; null when none.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* go = object; go; go = go->Parent())
            if (CanHandle<Handler>(*go)) return go;
        return nullptr;
    }

    // Calls every handling component of the object, in component order; a component destroyed by an
    // earlier one is skipped and a throwing one is logged. True when at least one was called.
    template <class Handler, class Data>
    static bool Execute(GameObject* object, Data& data, void (Handler::*method)(Data&), const char* what) {
        if (!object || !object->IsAlive() || !object->ActiveInHierarchy()) return false;
        std::vector<std::pair<WeakLife, Component*>> targets;
        for (auto& c : object->Components())
            if (dynamic_cast<Handler*>(c.get()) && ComponentQuery::Takes(*c))
                targets.emplace_back(c->Lifetime(), c.get());
        bool called = false;
        for (auto& [life, component] : targets) {
            if (!IsAlive(life) || !ComponentQuery::Takes(*component)) continue;
            called = true;
            try {
                (dynamic_cast<Handler*>(component)->*method)(data);
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in ") + what + ": " + e.what(), component);
            } catch (...) {
                Log::Error(std::string("Exception in ") + what + ": unknown exception", component);
            }
        }
        return called;
    }

    // Execute on GetEventHandler(object); returns the object that handled it, or null.
    template <class Handler, class Data>
    static GameObject* ExecuteHierarchy(GameObject* object, Data& data, void (Handler::*method)(Data&),
                                        const char* what) {
        GameObject* target = GetEventHandler<Handler>(object);
        if (!target) return nullptr;
        WeakLife life = target->Lifetime();
        Execute<Handler>(target, data, method, what);
        return IsAlive(life) ? target : nullptr;
    }
};

} // namespace engine
