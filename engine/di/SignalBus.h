#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/di/SignalStream.h"
#include "engine/di/TypeName.h"

namespace engine {

// Typed signals between objects that do not know each other. A signal type is declared once (by an
// installer), then fired and subscribed to by type. Fire delivers inside the call to the subscribers
// present when it began, in subscription order (the engine's Event semantics: one unsubscribed meanwhile
// is skipped, a throwing one is logged and the rest still run).
//
// Using a signal type that was not declared is a wiring mistake: Fire, Subscribe and GetStream log an
// error naming the type and do nothing (no throw, so a running game is not brought down by it); TryFire
// is the quiet form for optional signals. Main thread only.
class SignalBus {
public:
    SignalBus() = default;
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    // Declaring a type again keeps the first declaration and its subscribers.
    template <class T>
    void DeclareSignal() {
        auto& slot = declarations[typeid(T)];
        if (!slot) slot = std::make_shared<detail::SignalDeclaration<T>>();
    }
    template <class T>
    bool IsSignalDeclared() const {
        return declarations.count(typeid(T)) > 0;
    }

    template <class T>
    void Fire(T signal) {
        if (auto target = Find<T>("Fire")) target->event.Invoke(signal);
    }
    template <class T>
    void Fire() {
        Fire<T>(T{});
    }
    // Fires when the type is declared; false, and nothing logged, when it is not.
    template <class T>
    bool TryFire(T signal) {
        auto target = Lookup<T>();
        if (!target) return false;
        target->event.Invoke(signal);
        return true;
    }

    template <class T>
    [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> handler) {
        auto target = Find<T>("Subscribe");
        return target ? target->event.Subscribe(std::move(handler)) : Subscription{};
    }
    template <class T>
    [[nodiscard]] Subscription Subscribe(std::function<void()> handler) {
        if (!handler) return {};
        return Subscribe<T>(std::function<void(const T&)>([h = std::move(handler)](const T&) { h(); }));
    }
    // Bound to the owner's lifetime as well: never called once the owner is destroyed.
    template <class T>
    [[nodiscard]] Subscription Subscribe(const Object& owner, std::function<void(const T&)> handler) {
        auto target = Find<T>("Subscribe");
        return target ? target->event.Subscribe(owner, std::move(handler)) : Subscription{};
    }
    // A method handler; the (object, method) pair is its identity for Unsubscribe. Bound to the object's
    // lifetime when it is an engine Object.
    template <class T, class O, class C>
    requires std::is_base_of_v<C, O>
    [[nodiscard]] Subscription Subscribe(O* object, void (C::*method)(const T&)) {
        auto target = Find<T>("Subscribe");
        return target ? target->event.Subscribe(object, method) : Subscription{};
    }
    // Removes the latest subscription of that (object, method); false when there is none. A subscription
    // object returned for it is then inert.
    template <class T, class O, class C>
    requires std::is_base_of_v<C, O>
    bool Unsubscribe(O* object, void (C::*method)(const T&)) {
        auto target = Lookup<T>();
        return target && target->event.Remove(object, method);
    }

    template <class T>
    SignalStream<T> GetStream() {
        return SignalStream<T>(Find<T>("GetStream"));
    }

    template <class T>
    int SubscriberCount() const {
        auto target = Lookup<T>();
        return target ? target->event.Count() : 0;
    }

private:
    template <class T>
    std::shared_ptr<detail::SignalDeclaration<T>> Lookup() const {
        auto it = declarations.find(typeid(T));
        if (it == declarations.end()) return nullptr;
        return std::static_pointer_cast<detail::SignalDeclaration<T>>(it->second);
    }
    template <class T>
    std::shared_ptr<detail::SignalDeclaration<T>> Find(const char* operation) const {
        auto found = Lookup<T>();
        if (!found) ReportUndeclared(operation, TypeName<T>());
        return found;
    }
    static void ReportUndeclared(const char* operation, const std::string& type);

    std::unordered_map<std::type_index, std::shared_ptr<void>> declarations;
};

} // namespace engine
