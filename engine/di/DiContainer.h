#pragma once

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/di/IInitializable.h"
#include "engine/di/InjectContext.h"
#include "engine/di/InjectTraits.h"
#include "engine/di/Injectable.h"
#include "engine/di/InjectionError.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/di/TypeName.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace engine {

class DiContainer;
template <class TConcrete, class... TContracts>
class ConcreteBinder;
template <class TFactory, class Params>
class FactoryBinder;

namespace detail {

// One object a provider has made or been given.
struct Made {
    void* object = nullptr;      // the concrete object
    std::shared_ptr<void> owner; // set when the container owns it
    WeakLife life;               // engine objects: a destroyed one is never handed out
    bool tracksLife = false;
};

template <class T>
Made MadeOf(T* object, std::shared_ptr<void> owner) {
    Made made;
    made.object = const_cast<std::remove_const_t<T>*>(object);
    made.owner = std::move(owner);
    if constexpr (std::is_base_of_v<Object, T>) {
        made.life = static_cast<const Object*>(object)->Lifetime();
        made.tracksLife = true;
    }
    return made;
}

enum class Scope { Cached, Single };

// Makes (once) the concrete object behind one or more bindings: the bindings of one Bind call share it.
struct Provider {
    using Make = Made (*)(DiContainer&, const InjectContext&, const InjectArguments*);
    using MakeFunction = std::function<Made(DiContainer&, const InjectContext&, const InjectArguments*)>;
    using InjectMethods = void (*)(DiContainer&, void*, const InjectContext&, const InjectArguments*);

    std::type_index concrete = typeid(void);
    bool madeWithNew = true; // only these share one object per concrete class under AsSingle
    Scope scope = Scope::Cached;
    MakeFunction make;
    InjectMethods inject = nullptr; // Construct methods, called once the object is cached (so cycles through
                                    // Construct resolve to the object being built)
    InjectArguments arguments;
    Made cached;
    bool hasCached = false;
    bool building = false;
    bool nonLazy = false;
};

// One contract (the type asked for) served by a provider.
struct Binding {
    std::type_index contract = typeid(void);
    std::shared_ptr<Provider> provider;
    void* (*upcast)(void*) = nullptr; // concrete* to contract*
    std::function<bool(const InjectContext&)> condition;
};

template <class From, class To>
void* Upcast(void* object) {
    return const_cast<std::remove_const_t<To>*>(static_cast<To*>(static_cast<From*>(object)));
}

// Holds one resolved parameter of a constructor or Construct method while the call is being made.
template <class A>
struct Arg;

} // namespace detail

// A dependency-injection container: bindings from a type asked for (the contract) to how its object is
// made, resolved on first use and kept (cached per binding, or single per concrete type in this container).
// Objects the container makes belong to it and are destroyed with it, newest first; objects it is given
// (FromInstance, resources) are not. Main thread only.
//
//   container.Bind<ZuvoFrameworkSettings>().FromResourceCopy("ZuvoFrameworkSettings").AsSingle();
//   container.Bind<AdService, MediationHandler>().AsSingle(); // = Bind<AdService>().To<MediationHandler>()
//   container.BindInterfacesAndSelfTo<TestController>().AsSingle();
//   container.BindFactory<ZuvoPopup::Factory>().FromFactory<ZuvoPopupFactory>();
//
// A missing binding, an ambiguous one, a cycle or a destroyed bound object throws InjectionError naming
// the type and who asked for it; the public calls also log it once as an error.
//
// A child container asks its parent for what it has no binding of. The container resolves itself as
// DiContainer&. Scene contexts hold their container in a shared_ptr: a parameter std::shared_ptr<T> then
// keeps the whole container (and so everything T refers to) alive, for objects that outlive the scene.
class DiContainer : public std::enable_shared_from_this<DiContainer> {
public:
    explicit DiContainer(std::shared_ptr<DiContainer> parent = nullptr);
    ~DiContainer();
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    static std::shared_ptr<DiContainer> Create(std::shared_ptr<DiContainer> parent = nullptr) {
        return std::make_shared<DiContainer>(std::move(parent));
    }
    DiContainer* Parent() const { return parent.get(); }

    // --- bindings
    template <class TContract, class TConcrete = TContract>
    ConcreteBinder<TConcrete, TContract> Bind();
    // Binds T under itself, under the engine interfaces it implements (IInitializable), under the
    // interfaces it lists as `using Interfaces = engine::InterfaceList<...>`, and under TExtra; one object.
    template <class T, class... TExtra>
    auto BindInterfacesAndSelfTo();
    template <class T, class... TExtra>
    auto BindInterfacesTo();
    template <class T>
    ConcreteBinder<T, T> BindInstance(T& instance);
    // TFactory derives from PlaceholderFactory<Params..., Product>; one factory object per binding.
    template <class TFactory>
    auto BindFactory();
    // Removes this container's own bindings of T; false when it had none.
    template <class T>
    bool Unbind() {
        return UnbindRaw(typeid(T));
    }
    // Runs a plain installer: TInstaller::Install(*this).
    template <class TInstaller>
    void Install() {
        TInstaller::Install(*this);
    }

    // --- queries
    // Whether T can be resolved here or in a parent (conditional bindings are tested as for a top-level
    // Resolve).
    template <class T>
    bool HasBinding() const {
        return HasBindingRaw(typeid(T), true);
    }
    template <class T>
    bool HasLocalBinding() const {
        return HasBindingRaw(typeid(T), false);
    }
    template <class T>
    T& Resolve() {
        return Guarded([&]() -> T& { return ResolveFor<T>(InjectContext{}); });
    }
    // Null when T has no binding; other failures (a missing dependency of T) still throw.
    template <class T>
    T* TryResolve() {
        return Guarded([&]() -> T* { return TryResolveFor<T>(InjectContext{}); });
    }
    // Every binding of T here, then in the parents, in binding order.
    template <class T>
    std::vector<T*> ResolveAll();

    // --- injection
    // A new T made through its declared constructor, then its Construct methods; not bound, owned by the
    // caller. The arguments are used first for parameters of their exact type.
    template <class T>
    std::unique_ptr<T> Instantiate(InjectArguments arguments = {});
    // Calls the object's Construct methods (through Injectable when it is one).
    template <class T>
    void Inject(T& object);
    // Every Injectable component of the tree, inactive ones included: an object's components in order,
    // then its children, depth-first.
    void InjectGameObject(GameObject& root);
    // Builds the prefab and injects the new tree before any of it wakes.
    GameObject& InstantiatePrefab(const Prefab& prefab, Transform* parent = nullptr);
    // As InstantiatePrefab; returns the prefab's root component when it is a T, otherwise the first T in
    // the new tree. A prefab without a T makes nothing and throws.
    template <class T>
    T& InstantiatePrefabForComponent(const Prefab& prefab, Transform* parent = nullptr);

    // --- start-up (scene contexts call these)
    // Makes the objects of every NonLazy binding and every IInitializable binding now.
    void ResolveNonLazy();
    // Calls Initialize once on each object bound as IInitializable in this container, in binding order.
    // A throwing Initialize is logged and the rest still run.
    void InitializeAll();

    // --- used by argument holders, binders and InjectableBehaviour
    template <class T>
    T& ResolveFor(const InjectContext& requester) {
        return *static_cast<T*>(ResolveRaw(typeid(T), requester, false));
    }
    template <class T>
    T* TryResolveFor(const InjectContext& requester) {
        return static_cast<T*>(ResolveRaw(typeid(T), requester, true));
    }
    template <class T, class M>
    void CallConstruct(T& object, M method, const InjectContext* requester, const InjectArguments* arguments);
    template <class T>
    std::unique_ptr<T> Construct(const InjectContext& requester, const InjectArguments* arguments);
    template <class T>
    void InjectMethods(T& object, const InjectContext& requester, const InjectArguments* arguments);
    template <class T>
    T& InstantiatePrefabForComponentFor(const Prefab& prefab, Transform* parent);
    template <class T>
    static detail::Made MakeNew(DiContainer& container, const InjectContext& requester,
                                const InjectArguments* arguments);
    template <class T>
    static void InjectNew(DiContainer& container, void* object, const InjectContext& requester,
                          const InjectArguments* arguments);
    std::shared_ptr<detail::Binding> AddBinding(std::type_index contract,
                                                std::shared_ptr<detail::Provider> provider);

    // Runs fn; an InjectionError escaping it is logged (once) before it propagates.
    template <class F>
    decltype(auto) Guarded(F&& fn) {
        try {
            return fn();
        } catch (InjectionError& error) {
            LogOnce(error);
            throw;
        }
    }

private:
    template <class T, class... TContracts>
    ConcreteBinder<T, TContracts...> MakeBinder(TypeList<TContracts...>);

    void* ResolveRaw(std::type_index contract, const InjectContext& requester, bool optional);
    void CollectAll(std::type_index contract, const InjectContext& requester, std::vector<void*>& out);
    bool HasBindingRaw(std::type_index contract, bool includeParents) const;
    bool UnbindRaw(std::type_index contract);
    void* Instance(detail::Provider& provider, const InjectContext& requester);
    std::vector<detail::Binding*> Matching(std::type_index contract, const InjectContext& requester) const;
    void InjectTree(GameObject& root);
    Component& InstantiatePrefabRaw(const Prefab& prefab, Transform* parent,
                                    const std::function<Component*(Component& root)>& pick,
                                    const std::type_info& wanted);
    static void LogOnce(InjectionError& error);

    std::shared_ptr<DiContainer> parent;
    std::unordered_map<std::type_index, std::vector<std::shared_ptr<detail::Binding>>> bindings;
    std::vector<std::shared_ptr<detail::Binding>> bindingOrder;
    std::unordered_map<std::type_index, detail::Made> singles;
    std::vector<std::shared_ptr<void>> owned; // in making order; destroyed newest first
    std::unordered_set<IInitializable*> initialized;
};

// The error text for a failure at `requester`: "<what> (needed by 'B' <- 'A')".
std::string DescribeInjectFailure(const std::string& what, const InjectContext& requester);

namespace detail {

template <class A>
struct Arg {
    static_assert(!std::is_rvalue_reference_v<A>,
                  "Injected parameters are T&, const T&, T*, shared_ptr<T> or T");
    using U = std::remove_cv_t<A>;
    U value;
    Arg(DiContainer& container, const InjectContext& context) : value(Fetch(container, context)) {}
    static U Fetch(DiContainer& container, const InjectContext& context) {
        if (U* given = context.TakeArgument<U>()) return *given;
        return container.ResolveFor<U>(context);
    }
    U&& Get() { return std::move(value); }
};

template <class A>
struct Arg<A&> {
    using U = std::remove_cv_t<A>;
    U* pointer;
    Arg(DiContainer& container, const InjectContext& context) : pointer(context.TakeArgument<U>()) {
        if (!pointer) pointer = &container.ResolveFor<U>(context);
    }
    A& Get() { return *pointer; }
};

template <class A>
struct Arg<A*> {
    using U = std::remove_cv_t<A>;
    U* pointer = nullptr;
    Arg(DiContainer& container, const InjectContext& context) {
        if (U** given = context.TakeArgument<U*>())
            pointer = *given;
        else if (U* value = context.TakeArgument<U>())
            pointer = value;
        else
            pointer = container.TryResolveFor<U>(context);
    }
    A* Get() { return pointer; }
};

template <class A>
struct Arg<std::shared_ptr<A>> {
    using U = std::remove_cv_t<A>;
    std::shared_ptr<A> pointer;
    Arg(DiContainer& container, const InjectContext& context) {
        U& object = container.ResolveFor<U>(context);
        // Shares ownership of the whole container, since the object may refer to others made with it. An
        // object the container owns gets a non-owning pointer (it dies with the container anyway, and
        // owning would be a cycle), as does one made by a container not held by a shared_ptr.
        std::shared_ptr<DiContainer> keep;
        if (!context.containerOwned) keep = container.weak_from_this().lock();
        pointer = std::shared_ptr<A>(keep, &object);
    }
    std::shared_ptr<A> Get() { return pointer; }
};

template <class T, class... A>
std::unique_ptr<T> ConstructWith(DiContainer& container, const InjectContext& context, TypeList<A...>) {
    // A braced list evaluates left to right, so parameters resolve (and objects get made) in order.
    std::tuple<Arg<A>...> args{Arg<A>(container, context)...};
    return std::apply([](auto&... arg) { return std::make_unique<T>(arg.Get()...); }, args);
}

template <class T, class M, class... A>
void CallWith(DiContainer& container, T& object, M method, const InjectContext& context, TypeList<A...>) {
    std::tuple<Arg<A>...> args{Arg<A>(container, context)...};
    std::apply([&](auto&... arg) { (object.*method)(arg.Get()...); }, args);
}

} // namespace detail

// ---------------------------------------------------------------------------------------------- binders

// Configures the bindings of one Bind call: Bind -> To/From... -> AsSingle/AsCached -> With/When/NonLazy.
// Without a From..., the concrete class is made with `new` (constructor injection, then Construct).
template <class TConcrete, class... TContracts>
class ConcreteBinder {
public:
    using Bindings = std::vector<std::shared_ptr<detail::Binding>>;

    ConcreteBinder(DiContainer& container, std::shared_ptr<detail::Provider> provider, Bindings bindings)
        : container(&container), provider(std::move(provider)), bindings(std::move(bindings)) {}

    // The class made for the contracts; it must be, or derive from, each of them.
    template <class T>
    ConcreteBinder<T, TContracts...> To() {
        static_assert(((std::is_same_v<T, TContracts> || std::is_base_of_v<TContracts, T>)&&...),
                      "To<T>: T must derive from every contract of the binding");
        static_assert(detail::CanMakeNew<T>(),
                      "To<T>: T needs a default constructor or `using Inject = engine::InjectCtor<...>;`");
        SetNew<T>();
        SetUpcasts<T>();
        return ConcreteBinder<T, TContracts...>(*container, provider, bindings);
    }
    ConcreteBinder& FromNew() {
        static_assert(
            detail::CanMakeNew<TConcrete>(),
            "FromNew: the class needs a default constructor or `using Inject = engine::InjectCtor<...>;`");
        SetNew<TConcrete>();
        return *this;
    }
    // That object for every request; not owned (it must outlive the container, or be an engine object,
    // whose destruction then makes a resolve fail clearly).
    ConcreteBinder& FromInstance(TConcrete& instance) {
        provider->madeWithNew = false;
        provider->inject = nullptr;
        // The lifetime is taken now: the object may be gone by the first resolve.
        detail::Made made = detail::MadeOf(&instance, nullptr);
        provider->make = [made](DiContainer&, const InjectContext&, const InjectArguments*) { return made; };
        return *this;
    }
    // A copy of the value, kept by the binding (texts, numbers, settings records).
    ConcreteBinder& FromValue(TConcrete value) {
        provider->madeWithNew = false;
        provider->inject = nullptr;
        auto stored = std::make_shared<TConcrete>(std::move(value));
        provider->make = [stored](DiContainer&, const InjectContext&, const InjectArguments*) {
            return detail::MadeOf(stored.get(), nullptr);
        };
        return *this;
    }
    // The shipped resource of that name (Resources::Load), shared with every other reader.
    ConcreteBinder& FromResource(std::string name) {
        static_assert(std::is_base_of_v<Object, TConcrete>, "FromResource: resources are engine objects");
        provider->madeWithNew = false;
        provider->inject = nullptr;
        provider->make = [name](DiContainer&, const InjectContext& requester, const InjectArguments*) {
            TConcrete* asset = Resources::Load<TConcrete>(name);
            if (!asset) throw MissingResource(name, requester);
            return detail::MadeOf(asset, nullptr);
        };
        return *this;
    }
    // A new copy of the named resource, owned by the container; the shipped asset stays unchanged.
    ConcreteBinder& FromResourceCopy(std::string name) {
        static_assert(std::is_base_of_v<Object, TConcrete>, "FromResourceCopy: resources are engine objects");
        provider->madeWithNew = false;
        provider->inject = nullptr;
        provider->make = [name](DiContainer&, const InjectContext& requester, const InjectArguments*) {
            std::shared_ptr<TConcrete> copy = Resources::LoadCopy<TConcrete>(name);
            if (!copy) throw MissingResource(name, requester);
            TConcrete* pointer = copy.get();
            return detail::MadeOf(pointer, std::move(copy));
        };
        return *this;
    }
    // Made by the function (called once), owned by the container.
    ConcreteBinder& FromMethod(std::function<std::unique_ptr<TConcrete>(DiContainer&)> method) {
        provider->madeWithNew = false;
        provider->inject = nullptr;
        provider->make = [method = std::move(method)](DiContainer& c, const InjectContext& requester,
                                                      const InjectArguments*) {
            std::shared_ptr<TConcrete> made = method(c);
            if (!made)
                throw InjectionError(DescribeInjectFailure(
                    "The method bound for '" + TypeName<TConcrete>() + "' returned nothing", requester));
            TConcrete* pointer = made.get();
            return detail::MadeOf(pointer, std::move(made));
        };
        return *this;
    }
    // A component of a new instance of the prefab, injected before it wakes; owned by its scene.
    ConcreteBinder& FromComponentInNewPrefab(Prefab prefab) {
        static_assert(std::is_base_of_v<Component, TConcrete>, "FromComponentInNewPrefab: bind a component");
        provider->madeWithNew = false;
        provider->inject = nullptr;
        provider->make = [prefab](DiContainer& c, const InjectContext&, const InjectArguments*) {
            TConcrete& component = c.InstantiatePrefabForComponentFor<TConcrete>(prefab, nullptr);
            return detail::MadeOf(&component, nullptr);
        };
        return *this;
    }

    // One object per concrete class in this container, shared by every binding made with `new` of it.
    ConcreteBinder& AsSingle() {
        provider->scope = detail::Scope::Single;
        return *this;
    }
    // One object per binding (the default).
    ConcreteBinder& AsCached() {
        provider->scope = detail::Scope::Cached;
        return *this;
    }
    // Values for the constructor (and Construct) of the object made, matched by exact decayed type before
    // the container is asked. Pass std::string, not string literals.
    template <class... A>
    ConcreteBinder& WithArguments(A&&... values) {
        provider->arguments = MakeInjectArguments(std::forward<A>(values)...);
        return *this;
    }
    // Only for parameters of the given classes or of classes derived from them.
    template <class... TTargets>
    ConcreteBinder& WhenInjectedInto() {
        return When([](const InjectContext& context) { return (context.TargetIs<TTargets>() || ...); });
    }
    ConcreteBinder& When(std::function<bool(const InjectContext&)> condition) {
        for (auto& binding : bindings)
            binding->condition = condition;
        return *this;
    }
    // Made when the scene context resolves, even if nothing asks for it.
    ConcreteBinder& NonLazy() {
        provider->nonLazy = true;
        return *this;
    }

private:
    template <class, class...>
    friend class ConcreteBinder;

    template <class T>
    void SetNew() {
        provider->madeWithNew = true;
        provider->concrete = typeid(T);
        provider->make = &DiContainer::MakeNew<T>;
        provider->inject = &DiContainer::InjectNew<T>;
    }
    template <class T>
    void SetUpcasts() {
        std::size_t i = 0;
        ((bindings[i++]->upcast = &detail::Upcast<T, TContracts>), ...);
    }
    static InjectionError MissingResource(const std::string& name, const InjectContext& requester) {
        return InjectionError(DescribeInjectFailure(
            "No resource '" + name + "' of type '" + TypeName<TConcrete>() + "'", requester));
    }

    DiContainer* container;
    std::shared_ptr<detail::Provider> provider;
    Bindings bindings;
};

// Chooses how a PlaceholderFactory binding makes its product.
template <class TFactory, class Params = typename TFactory::Parameters>
class FactoryBinder;

template <class TFactory, class... P>
class FactoryBinder<TFactory, TypeList<P...>> {
public:
    using ProductType = typename TFactory::ProductType;
    using Product = typename TFactory::Product;
    using Result = typename TFactory::Result;
    using Implementation = std::function<Result(P...)>;
    // Builds the factory's implementation when the factory object is made.
    using Source = std::function<Implementation(DiContainer&, const InjectContext&)>;

    explicit FactoryBinder(std::shared_ptr<Source> source) : source(std::move(source)) {}

    // A new Product made with `new` for each Create; the parameters are its constructor arguments. For
    // products spelled std::unique_ptr<T>.
    FactoryBinder& FromNew() {
        static_assert(std::is_same_v<Result, std::unique_ptr<Product>>,
                      "FromNew: spell the product std::unique_ptr<T>; components come from prefabs");
        *source = [](DiContainer& c, const InjectContext&) -> Implementation {
            return [&c](P... params) -> Result {
                return c.Instantiate<Product>(MakeInjectArguments(std::forward<P>(params)...));
            };
        };
        return *this;
    }
    // Each Create instantiates the prefab, injects it and returns its Product component.
    FactoryBinder& FromComponentInNewPrefab(Prefab prefab) {
        static_assert(sizeof...(P) == 0, "FromComponentInNewPrefab: for factories without parameters");
        static_assert(std::is_base_of_v<Component, Product>,
                      "FromComponentInNewPrefab: the product is a component");
        *source = [prefab](DiContainer& c, const InjectContext&) -> Implementation {
            return [&c, prefab]() -> Result { return c.InstantiatePrefabForComponent<Product>(prefab); };
        };
        return *this;
    }
    // Create is served by a TImpl (an IFactory of the same parameters and product), made with `new` and
    // injected when the factory is made, and kept by it.
    template <class TImpl>
    FactoryBinder& FromFactory() {
        static_assert(std::is_base_of_v<detail::FactoryInterface<ProductType, TypeList<P...>>, TImpl>,
                      "FromFactory<TImpl>: TImpl must be an IFactory of the same parameters and product");
        *source = [](DiContainer& c, const InjectContext& requester) -> Implementation {
            InjectContext owned = InjectContext::OwningTargets(&requester);
            std::shared_ptr<TImpl> impl = c.Construct<TImpl>(owned, nullptr);
            c.InjectMethods(*impl, owned, nullptr);
            return [impl](P... params) -> Result { return impl->Create(std::forward<P>(params)...); };
        };
        return *this;
    }
    FactoryBinder& FromMethod(std::function<Result(DiContainer&, P...)> method) {
        *source = [method = std::move(method)](DiContainer& c, const InjectContext&) -> Implementation {
            return [&c, method](P... params) -> Result { return method(c, std::forward<P>(params)...); };
        };
        return *this;
    }

private:
    std::shared_ptr<Source> source;
};

// ------------------------------------------------------------------------------------ container templates

template <class T, class... TContracts>
ConcreteBinder<T, TContracts...> DiContainer::MakeBinder(TypeList<TContracts...>) {
    auto provider = std::make_shared<detail::Provider>();
    provider->concrete = typeid(T);
    if constexpr (detail::CanMakeNew<T>()) {
        provider->make = &DiContainer::MakeNew<T>;
        provider->inject = &DiContainer::InjectNew<T>;
    } else {
        provider->make = [](DiContainer&, const InjectContext& requester,
                            const InjectArguments*) -> detail::Made {
            throw InjectionError(DescribeInjectFailure("'" + TypeName<T>() +
                                                           "' cannot be made with new: bind it To<> a class, "
                                                           "or FromInstance, FromResource, FromMethod ...",
                                                       requester));
        };
    }
    typename ConcreteBinder<T, TContracts...>::Bindings made;
    (made.push_back(AddBinding(typeid(TContracts), provider)), ...);
    std::size_t i = 0;
    ((made[i++]->upcast = &detail::Upcast<T, TContracts>), ...);
    return ConcreteBinder<T, TContracts...>(*this, provider, std::move(made));
}

template <class TContract, class TConcrete>
ConcreteBinder<TConcrete, TContract> DiContainer::Bind() {
    if constexpr (std::is_same_v<TContract, TConcrete>)
        return MakeBinder<TContract>(TypeList<TContract>{});
    else
        return MakeBinder<TContract>(TypeList<TContract>{}).template To<TConcrete>();
}

namespace detail {
template <class T>
struct DeclaredInterfaces {
    using Type = TypeList<>;
};
template <HasInterfaces T>
struct DeclaredInterfaces<T> {
    using Type = typename T::Interfaces;
};
template <class T, class... TExtra>
using InterfacesOf =
    typename Concat<typename Concat<Maybe<std::is_base_of_v<IInitializable, T>, IInitializable>,
                                    typename DeclaredInterfaces<T>::Type>::Type,
                    TypeList<TExtra...>>::Type;
} // namespace detail

template <class T, class... TExtra>
auto DiContainer::BindInterfacesAndSelfTo() {
    using Contracts = typename detail::Concat<TypeList<T>, detail::InterfacesOf<T, TExtra...>>::Type;
    return MakeBinder<T>(Contracts{});
}

template <class T, class... TExtra>
auto DiContainer::BindInterfacesTo() {
    return MakeBinder<T>(detail::InterfacesOf<T, TExtra...>{});
}

template <class T>
ConcreteBinder<T, T> DiContainer::BindInstance(T& instance) {
    auto binder = Bind<T>();
    binder.FromInstance(instance);
    return binder;
}

template <class TFactory>
auto DiContainer::BindFactory() {
    using Binder = FactoryBinder<TFactory>;
    using Product = typename TFactory::Product;
    static_assert(std::is_default_constructible_v<TFactory>,
                  "BindFactory: the factory type is made with new");
    auto source = std::make_shared<typename Binder::Source>();
    if constexpr (std::is_same_v<typename TFactory::Result, std::unique_ptr<Product>> &&
                  detail::CanMakeNew<Product>())
        Binder(source).FromNew();
    auto provider = std::make_shared<detail::Provider>();
    provider->concrete = typeid(TFactory);
    provider->madeWithNew = false;
    provider->make = [source](DiContainer& c, const InjectContext& requester, const InjectArguments*) {
        if (!*source)
            throw InjectionError(DescribeInjectFailure(
                "Factory '" + TypeName<TFactory>() + "' was bound without saying how it makes its product",
                requester));
        auto factory = std::make_shared<TFactory>();
        InjectContext context = InjectContext::For<TFactory>(&requester);
        factory->SetImplementation((*source)(c, context));
        TFactory* pointer = factory.get();
        return detail::MadeOf(pointer, std::move(factory));
    };
    AddBinding(typeid(TFactory), provider)->upcast = &detail::Upcast<TFactory, TFactory>;
    return Binder(source);
}

template <class T>
std::vector<T*> DiContainer::ResolveAll() {
    return Guarded([&] {
        std::vector<void*> raw;
        CollectAll(typeid(T), InjectContext{}, raw);
        std::vector<T*> out;
        out.reserve(raw.size());
        for (void* p : raw)
            out.push_back(static_cast<T*>(p));
        return out;
    });
}

template <class T>
std::unique_ptr<T> DiContainer::Instantiate(InjectArguments arguments) {
    static_assert(
        detail::CanMakeNew<T>(),
        "Instantiate<T>: T needs a default constructor or `using Inject = engine::InjectCtor<...>;`");
    return Guarded([&] {
        InjectContext top;
        std::unique_ptr<T> made = Construct<T>(top, &arguments);
        InjectMethods(*made, top, &arguments);
        return made;
    });
}

template <class T>
void DiContainer::Inject(T& object) {
    Guarded([&] { InjectMethods(object, InjectContext{}, nullptr); });
}

template <class T>
T& DiContainer::InstantiatePrefabForComponent(const Prefab& prefab, Transform* parent) {
    return Guarded([&]() -> T& { return InstantiatePrefabForComponentFor<T>(prefab, parent); });
}

template <class T>
T& DiContainer::InstantiatePrefabForComponentFor(const Prefab& prefab, Transform* parent) {
    T* found = nullptr;
    InstantiatePrefabRaw(
        prefab, parent,
        [&found](Component& root) -> Component* {
            found = dynamic_cast<T*>(&root);
            if (!found) found = root.GetGameObject().GetComponentInChildren<T>(true);
            return dynamic_cast<Component*>(found);
        },
        typeid(T));
    return *found;
}

template <class T, class M>
void DiContainer::CallConstruct(T& object, M method, const InjectContext* requester,
                                const InjectArguments* arguments) {
    InjectContext context = InjectContext::For<T>(requester, arguments);
    detail::CallWith(*this, object, method, context, typename detail::MemberFunction<M>::Arguments{});
}

template <class T>
std::unique_ptr<T> DiContainer::Construct(const InjectContext& requester, const InjectArguments* arguments) {
    InjectContext context = InjectContext::For<T>(&requester, arguments);
    if constexpr (detail::HasInjectCtor<T>) {
        static_assert(detail::IsConstructibleFrom<T, typename T::Inject::Arguments>::value,
                      "The parameters of `using Inject = engine::InjectCtor<...>` match no constructor");
        return detail::ConstructWith<T>(*this, context, typename T::Inject::Arguments{});
    } else {
        static_assert(std::is_default_constructible_v<T>,
                      "Declare the constructor to inject: `using Inject = engine::InjectCtor<...>;`");
        return std::make_unique<T>();
    }
}

template <class T>
void DiContainer::InjectMethods(T& object, const InjectContext& requester, const InjectArguments* arguments) {
    if constexpr (std::is_base_of_v<Injectable, T>) {
        static_cast<Injectable&>(object).InjectFrom(*this, &requester, arguments);
    } else {
        if constexpr (std::is_polymorphic_v<T>) {
            if (auto* injectable = dynamic_cast<Injectable*>(&object)) {
                injectable->InjectFrom(*this, &requester, arguments);
                return;
            }
        }
        if constexpr (detail::HasConstruct<T>) CallConstruct(object, &T::Construct, &requester, arguments);
    }
}

template <class T>
detail::Made DiContainer::MakeNew(DiContainer& container, const InjectContext& requester,
                                  const InjectArguments* arguments) {
    InjectContext owned = InjectContext::OwningTargets(&requester);
    std::shared_ptr<T> made = container.Construct<T>(owned, arguments);
    T* pointer = made.get();
    return detail::MadeOf(pointer, std::move(made));
}

template <class T>
void DiContainer::InjectNew(DiContainer& container, void* object, const InjectContext& requester,
                            const InjectArguments* arguments) {
    InjectContext owned = InjectContext::OwningTargets(&requester);
    container.InjectMethods(*static_cast<T*>(object), owned, arguments);
}

} // namespace engine
