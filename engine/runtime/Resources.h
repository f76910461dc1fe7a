/*
 * Keeps a table of named assets as a subsystem, so the assets belong to the current engine and end
 * with it. Register stores each asset with a copier made while its type is still known; the loads
 * find the name, then check the requested type with dynamic_cast.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/runtime/Engine.h"

namespace engine {

// Named assets registered by code (settings assets, level assets, tuning data). Loading returns the
// shipped instance, shared by every caller; LoadCopy gives an independent instance.
class Resources : public EngineSubsystem {
public:
    // Takes ownership. Registering a name again destroys the earlier asset, and pointers Load gave
    // out for it end with it.
    template <class T>
    static void Register(const std::string& name, std::unique_ptr<T> asset) {
        static_assert(std::is_base_of_v<Object, T>);
        auto& self = Engine::Current().Get<Resources>();
        Entry entry;
        entry.asset = std::move(asset);
        entry.copy = [](const Object& o) -> std::unique_ptr<Object> {
            if constexpr (std::is_copy_constructible_v<T>)
                return std::make_unique<T>(static_cast<const T&>(o));
            else
                return nullptr;
        };
        self.entries[name] = std::move(entry);
    }

    // Null when nothing of that name and type is registered.
    template <class T>
    static T* Load(const std::string& name) {
        auto& self = Engine::Current().Get<Resources>();
        auto it = self.entries.find(name);
        if (it == self.entries.end() || !it->second.asset) return nullptr;
        return dynamic_cast<T*>(it->second.asset.get());
    }

    // Null for an unknown name, another type or an asset whose type can't be copied.
    template <class T>
    static std::unique_ptr<T> LoadCopy(const std::string& name) {
        auto& self = Engine::Current().Get<Resources>();
        auto it = self.entries.find(name);
        if (it == self.entries.end() || !dynamic_cast<T*>(it->second.asset.get())) return nullptr;
        auto copy = it->second.copy(*it->second.asset);
        // The copier builds the type named at Register, which may be a base of the asset's real
        // one. A Derived registered as Base passes the first check for Derived, but its copy is a
        // Base and is refused here.
        if (!dynamic_cast<T*>(copy.get())) return nullptr;
        return std::unique_ptr<T>(static_cast<T*>(copy.release()));
    }

    // Looks at the name only, so Load can still return null for another type.
    static bool Has(const std::string& name) {
        return Engine::Current().Get<Resources>().entries.count(name) > 0;
    }
    static void Unregister(const std::string& name) {
        Engine::Current().Get<Resources>().entries.erase(name);
    }

private:
    struct Entry {
        std::unique_ptr<Object> asset;
        std::function<std::unique_ptr<Object>(const Object&)> copy;
    };
    std::unordered_map<std::string, Entry> entries;
};

} // namespace engine
