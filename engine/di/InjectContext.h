#pragma once

#include <memory>
#include <typeindex>
#include <vector>

namespace engine {

// A value given to one binding's constructor (WithArguments) or to a factory's product: matched to a
// parameter by its exact decayed type, each value used once.
struct InjectArgument {
    std::type_index type;
    std::shared_ptr<void> value;
};
using InjectArguments = std::vector<InjectArgument>;

template <class... A>
InjectArguments MakeInjectArguments(A&&... values) {
    return {InjectArgument{typeid(std::decay_t<A>),
                           std::make_shared<std::decay_t<A>>(std::forward<A>(values))}...};
}

// Who is asking while the container builds an object: the class whose constructor or Construct method
// needs the parameter (void at the top), and the chain above it. Conditions (WhenInjectedInto) read it.
struct InjectContext {
    std::type_index target = typeid(void);
    void (*throwTarget)() = nullptr; // throws a null target* so a catch can test derivation
    const InjectContext* parent = nullptr;
    const InjectArguments* arguments = nullptr;
    mutable std::vector<bool> used; // which arguments a parameter has taken
    // The target belongs to the container (made for a binding): it must not keep the container alive.
    bool containerOwned = false;
    // Marks a context whose direct targets the container will own.
    bool ownsTargets = false;

    template <class T>
    static InjectContext For(const InjectContext* parent, const InjectArguments* arguments = nullptr) {
        InjectContext context;
        context.target = typeid(T);
        context.throwTarget = [] { throw static_cast<T*>(nullptr); };
        context.parent = parent;
        context.arguments = arguments;
        context.containerOwned = parent && parent->ownsTargets;
        return context;
    }
    static InjectContext OwningTargets(const InjectContext* parent) {
        InjectContext context;
        context.parent = parent;
        context.ownsTargets = true;
        return context;
    }

    // True when the target is a T or derives from it. Derived-to-base matching is what the language's
    // exception handling already knows, without a registry of class hierarchies.
    template <class T>
    bool TargetIs() const {
        if (!throwTarget) return false;
        try {
            throwTarget();
        } catch (T*) {
            return true;
        } catch (...) {
            return false;
        }
        return false;
    }

    // Takes the first unused argument of exactly type T; null when there is none.
    template <class T>
    T* TakeArgument() const {
        if (!arguments) return nullptr;
        used.resize(arguments->size());
        for (std::size_t i = 0; i < arguments->size(); ++i) {
            if (used[i] || (*arguments)[i].type != typeid(T)) continue;
            used[i] = true;
            return static_cast<T*>((*arguments)[i].value.get());
        }
        return nullptr;
    }
};

} // namespace engine
