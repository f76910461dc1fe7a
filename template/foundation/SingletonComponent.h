#pragma once

#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/di/TypeName.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"

namespace templ {

// One component per type T, found in the loaded scenes or made on demand. HasInstance tells template
// objects whether the template is still alive: once the instance is destroyed or the application quits it
// answers false for the rest of the run (one engine), so teardown code skips work that would reach into
// objects being torn down.
//
// The per-type state lives with the current engine, so a new engine (a restart in tests) starts over.
template <class T>
class SingletonComponent : public engine::Behaviour {
public:
    // The one component; null (after a debug line) once the type is shutting down.
    static T* Instance();
    static T* Instantiate() { return Instance(); }
    static bool HasInstance() {
        State* s = StateOrNull();
        return s && s->instance.Get() != nullptr && !s->isShuttingDown;
    }
    static bool IsInitialized() {
        State* s = StateOrNull();
        return s && s->isInitialized;
    }
    static bool IsShuttingDown() {
        State* s = StateOrNull();
        return s && s->isShuttingDown;
    }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

protected:
    virtual void Init() {}
    virtual void DeInit() {}

private:
    struct State : engine::EngineSubsystem {
        bool isInitialized = false;
        bool isShuttingDown = false;
        // Recursive: an instance's Init may itself ask for the instance.
        std::recursive_mutex lock;
        engine::Ref<T> instance;
    };
    static State* StateOrNull() {
        if (!engine::Engine::Exists()) return nullptr;
        return &engine::Engine::Current().Get<State>();
    }
    // Init and DeInit reached through the base, so overrides may stay protected in T.
    static void CallInit(T& target) { static_cast<SingletonComponent&>(target).Init(); }
};

template <class T>
T* SingletonComponent<T>::Instance() {
    State* s = StateOrNull();
    if (!s) return nullptr;
    if (s->isShuttingDown) {
        engine::Log::Debug("[Singleton] Instance '" + engine::ClassName<T>() +
                           "' already destroyed. Returning null.");
        return nullptr;
    }
    std::lock_guard guard(s->lock);
    if (!s->instance) {
        if (T* found = engine::FindObjectOfType<T>()) {
            s->instance = found;
            if (!s->isInitialized) {
                s->isInitialized = true;
                CallInit(*found);
            }
        } else {
            auto& go = engine::GameObject::Create();
            T& made = go.AddComponent<T>();
            // Inside a scene build the new component wakes later; it is the instance already.
            if (!s->instance) s->instance = &made;
            go.SetName(engine::TypeName<T>() + " (Singleton)");
        }
    }
    return s->instance.Get();
}

template <class T>
void SingletonComponent<T>::Awake() {
    State& s = *StateOrNull();
    T* self = static_cast<T*>(this);
    if (!s.instance) {
        s.instance = self;
    } else if (s.instance.Get() != self) {
        engine::Log::Error("Another instance of " + engine::ClassNameOf(ExactType()) +
                           " already exists! Destroying self...");
        engine::DestroyImmediate(*this);
        return;
    }
    if (!s.isInitialized) {
        s.isInitialized = true;
        Init();
    }
}

template <class T>
void SingletonComponent<T>::OnDestroy() {
    State* s = StateOrNull();
    // A duplicate that destroyed itself leaves the registered instance's state alone.
    if (!s || s->instance.Get() != static_cast<T*>(this)) return;
    s->isShuttingDown = true;
    s->isInitialized = false;
    DeInit();
}

template <class T>
void SingletonComponent<T>::OnApplicationQuit() {
    State* s = StateOrNull();
    if (!s) return;
    s->isShuttingDown = true;
    s->isInitialized = false;
}

} // namespace templ
