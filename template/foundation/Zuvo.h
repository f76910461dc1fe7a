#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/di/TypeName.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Find.h"
#include "template/foundation/SingletonComponent.h"
#include "template/foundation/ZuvoSettings.h"

namespace templ {

// The template's service locator: a map from a service's type to the one live service of that type, and
// the cached template settings. Services are owned by their scenes; the map only refers to them and an
// entry whose service has been destroyed reads as absent.
//
// One Zuvo component is expected in a scene that stays loaded while template scenes come and go; while it
// lives (SingletonComponent<Zuvo>::HasInstance) destroyed services unregister and save.
//
// The map and the settings cache live with the current engine. Main thread only.
class Zuvo : public SingletonComponent<Zuvo> {
public:
    // At most one per scene object.
    static constexpr bool kOnePerObject = true;

    // Registers the service under T; a type that already has a live service keeps it (with a debug line).
    template <class T>
    static void AddService(T* service);
    // The service registered under T. When none is, the first active T in the loaded scenes is
    // initialised (which registers it) and returned; with none, a debug line and null.
    template <class T>
    static T* GetService();
    // Removes the registration of T when it is this service (or a service since destroyed), so that a
    // duplicate going away never unregisters the live one.
    template <class T>
    static void RemoveService(T* service);

    // The "ZuvoSettings" resource, loaded on first use and cached; null when it is not registered, in
    // which case an error says so once and every later read tries again.
    static ZuvoSettings* Settings();
    // Reads the settings now, so that a missing asset is reported when the template starts rather than
    // at its first use.
    static void CheckSettings() { Settings(); }

protected:
    void Init() override;

private:
    struct Entry {
        void* service = nullptr; // a T* for the key typeid(T)
        engine::WeakLife life;
    };
    struct State : engine::EngineSubsystem {
        std::unordered_map<std::type_index, Entry> services;
        engine::Ref<ZuvoSettings> settings;
        bool missingSettingsReported = false;
    };
    static State& GetState() { return engine::Engine::Current().Get<State>(); }
    template <class T>
    static T* Registered() {
        auto& services = GetState().services;
        auto it = services.find(typeid(T));
        if (it == services.end() || !engine::IsAlive(it->second.life)) return nullptr;
        return static_cast<T*>(it->second.service);
    }
};

template <class T>
void Zuvo::AddService(T* service) {
    if (!service) return;
    if (Registered<T>()) {
        engine::Log::Debug(engine::ClassName<T>() + " service is already registered.");
        return;
    }
    GetState().services[typeid(T)] = Entry{static_cast<void*>(service), service->Lifetime()};
}

template <class T>
T* Zuvo::GetService() {
    if (T* found = Registered<T>()) return found;
    T* candidate = engine::FindObjectOfType<T>();
    if (!candidate) {
        engine::Log::Debug("There is no service like : " + engine::ClassName<T>());
        return nullptr;
    }
    candidate->Init();
    return Registered<T>();
}

template <class T>
void Zuvo::RemoveService(T* service) {
    auto& services = GetState().services;
    auto it = services.find(typeid(T));
    if (it == services.end()) return;
    if (it->second.service == static_cast<void*>(service) || !engine::IsAlive(it->second.life))
        services.erase(it);
}

} // namespace templ
