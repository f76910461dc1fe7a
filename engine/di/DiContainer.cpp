/*
 * Resolves contracts to objects, making each on first use and caching it, and injects dependencies
 * into game object trees. A request goes from ResolveRaw through Matching, which picks the
 * bindings whose condition accepts the requester, to Instance, which makes or reuses the object; a
 * contract with no match here is passed to the parent container. The container keeps the owners of
 * what it made in `owned` and releases them in reverse order. Prefabs are injected while their
 * awake calls are held back.
 */
#include "engine/di/DiContainer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/World.h"

namespace engine {

namespace detail {
void LogFactoryError(const InjectionError& error) {
    Log::Error(error.what());
}
} // namespace detail

// Walks from the requester up through its parents and skips contexts without a target type. A
// requester A whose parent is B adds " (needed by 'A' <- 'B')"; with no targets the message stays
// as it was.
std::string DescribeInjectFailure(const std::string& what, const InjectContext& requester) {
    std::string chain;
    for (const InjectContext* c = &requester; c; c = c->parent) {
        if (c->target == typeid(void)) continue;
        chain += chain.empty() ? " (needed by '" : " <- '";
        chain += TypeNameOf(c->target);
        chain += "'";
    }
    if (!chain.empty()) chain += ")";
    return what + chain;
}

DiContainer::DiContainer(std::shared_ptr<DiContainer> parentContainer) : parent(std::move(parentContainer)) {
    // Objects made here can ask for the container itself and get this one instead of the parent.
    BindInstance<DiContainer>(*this);
}

DiContainer::~DiContainer() {
    // Newest first: later objects may refer to earlier ones.
    while (!owned.empty())
        owned.pop_back();
}

// The flag travels in the error object, so an error that is handed in again on its way up is
// logged once.
void DiContainer::LogOnce(InjectionError& error) {
    if (error.logged) return;
    error.logged = true;
    Log::Error(error.what());
}

// Each binding is stored twice: by contract for lookups, and in bindingOrder for the passes that
// follow declaration order. UnbindRaw has to remove it from both.
std::shared_ptr<detail::Binding> DiContainer::AddBinding(std::type_index contract,
                                                         std::shared_ptr<detail::Provider> provider) {
    auto binding = std::make_shared<detail::Binding>();
    binding->contract = contract;
    binding->provider = std::move(provider);
    bindings[contract].push_back(binding);
    bindingOrder.push_back(binding);
    return binding;
}

// Drops all bindings of the contract in this container only. Objects already made stay in `owned`
// until the container is destroyed.
bool DiContainer::UnbindRaw(std::type_index contract) {
    auto it = bindings.find(contract);
    if (it == bindings.end() || it->second.empty()) return false;
    bindings.erase(it);
    std::erase_if(bindingOrder, [&](const auto& b) { return b->contract == contract; });
    return true;
}

// Bindings are held by shared_ptr, so these raw pointers survive a factory adding more bindings,
// but not an unbind of the contract.
std::vector<detail::Binding*> DiContainer::Matching(std::type_index contract,
                                                    const InjectContext& requester) const {
    std::vector<detail::Binding*> out;
    auto it = bindings.find(contract);
    if (it == bindings.end()) return out;
    for (auto& binding : it->second)
        if (!binding->condition || binding->condition(requester)) out.push_back(binding.get());
    return out;
}

bool DiContainer::HasBindingRaw(std::type_index contract, bool includeParents) const {
    // The empty context stands for no requester, so a conditional binding counts only if its
    // condition accepts that.
    if (!Matching(contract, InjectContext{}).empty()) return true;
    return includeParents && parent && parent->HasBindingRaw(contract, true);
}

void* DiContainer::ResolveRaw(std::type_index contract, const InjectContext& requester, bool optional) {
    std::vector<detail::Binding*> matches = Matching(contract, requester);
    if (matches.empty()) {
        // The parent resolves with its own bindings, so an object made there takes its
        // dependencies from the parent and not from this container.
        if (parent) return parent->ResolveRaw(contract, requester, optional);
        // `optional` covers only a missing binding; an ambiguous match or a failure while making
        // the object still throws.
        if (optional) return nullptr;
        throw InjectionError(DescribeInjectFailure(
            "No binding for '" + TypeNameOf(contract) + "' in the container", requester));
    }
    if (matches.size() > 1)
        throw InjectionError(DescribeInjectFailure("More than one binding for '" + TypeNameOf(contract) +
                                                       "' matches; use ResolveAll or a condition",
                                                   requester));
    detail::Binding& binding = *matches.front();
    // Instance returns the address of the concrete object. With several base classes the
    // contract's part may lie at another address, so the pointer must go through upcast.
    return binding.upcast(Instance(*binding.provider, requester));
}

// This container's objects come first, in binding order, followed by the parent's. Nothing is
// hidden by a nearer binding, unlike in ResolveRaw.
void DiContainer::CollectAll(std::type_index contract, const InjectContext& requester,
                             std::vector<void*>& out) {
    for (detail::Binding* binding : Matching(contract, requester))
        out.push_back(binding->upcast(Instance(*binding->provider, requester)));
    if (parent) parent->CollectAll(contract, requester, out);
}

namespace {
bool Usable(const detail::Made& made) {
    return made.object && (!made.tracksLife || IsAlive(made.life));
}

InjectionError Destroyed(std::type_index concrete, const InjectContext& requester) {
    return InjectionError(DescribeInjectFailure(
        "The object bound for '" + TypeNameOf(concrete) + "' was destroyed", requester));
}
} // namespace

// Single objects made with new are shared by concrete type through `singles`, so two providers for
// the same type give one object. Other results are cached in their provider. A cached object that
// has since been destroyed is an error and is not made again.
void* DiContainer::Instance(detail::Provider& provider, const InjectContext& requester) {
    const bool shared = provider.scope == detail::Scope::Single && provider.madeWithNew;
    if (shared) {
        auto it = singles.find(provider.concrete);
        if (it != singles.end()) {
            if (!Usable(it->second)) throw Destroyed(provider.concrete, requester);
            return it->second.object;
        }
    } else if (provider.hasCached) {
        if (!Usable(provider.cached)) throw Destroyed(provider.concrete, requester);
        return provider.cached.object;
    }
    // If A's constructor needs B and B's needs A, the second request for A finds the flag set and
    // throws instead of recursing without end.
    if (provider.building)
        throw InjectionError(DescribeInjectFailure("Circular dependency: '" + TypeNameOf(provider.concrete) +
                                                       "' needs itself to be made",
                                                   requester));

    provider.building = true;
    detail::Made made;
    try {
        made = provider.make(*this, requester, &provider.arguments);
    } catch (...) {
        // The flag must be cleared on failure too, or a later attempt would be reported as a
        // circular dependency.
        provider.building = false;
        throw;
    }
    provider.building = false;
    // Dependencies resolved inside make were pushed before this point, so they outlive the object
    // that needed them when `owned` is emptied from the back.
    if (made.owner) owned.push_back(made.owner);
    if (!Usable(made)) throw Destroyed(provider.concrete, requester);
    detail::Made cached = made;
    cached.owner.reset(); // `owned` holds it; the cache only points at it
    provider.cached = cached;
    provider.hasCached = true;
    if (shared) singles[provider.concrete] = cached;
    // Construct runs after caching, so a cycle through Construct methods reaches this object.
    if (provider.inject) provider.inject(*this, made.object, requester, &provider.arguments);
    return made.object;
}

void DiContainer::ResolveNonLazy() {
    Guarded([&] {
        // Factories may bind more while the loop runs. The copy keeps the iteration valid and
        // holds the bindings alive; additions are not visited in this pass.
        auto order = bindingOrder;
        for (auto& binding : order)
            if (binding->provider->nonLazy || binding->contract == typeid(IInitializable))
                if (!binding->condition || binding->condition(InjectContext{}))
                    Instance(*binding->provider, InjectContext{});
    });
}

// Works in two passes, so the objects are all made before the first Initialize runs and can rely
// on each other's existence.
void DiContainer::InitializeAll() {
    std::vector<IInitializable*> pending;
    Guarded([&] {
        auto order = bindingOrder;
        for (auto& binding : order) {
            if (binding->contract != typeid(IInitializable)) continue;
            if (binding->condition && !binding->condition(InjectContext{})) continue;
            auto* object =
                static_cast<IInitializable*>(binding->upcast(Instance(*binding->provider, InjectContext{})));
            // One object may be bound several times, and this method may be called again; the set
            // lets each object through once. It is marked before Initialize runs, so a failed
            // Initialize is not retried.
            if (initialized.insert(object).second) pending.push_back(object);
        }
    });
    for (IInitializable* object : pending) {
        try {
            object->Initialize();
        } catch (const std::exception& e) {
            Log::Error(std::string("Initialize of '") + TypeNameOf(typeid(*object)) +
                       "' failed: " + e.what());
        } catch (...) {
            Log::Error("Initialize of '" + TypeNameOf(typeid(*object)) + "' failed");
        }
    }
}

void DiContainer::InjectGameObject(GameObject& root) {
    Guarded([&] { InjectTree(root); });
}

void DiContainer::InjectTree(GameObject& root) {
    // Snapshots: a Construct method may add components or children.
    std::vector<std::pair<WeakLife, Component*>> components;
    for (auto& c : root.Components())
        components.emplace_back(c->Lifetime(), c.get());
    for (auto& [life, component] : components)
        if (IsAlive(life))
            if (auto* injectable = dynamic_cast<Injectable*>(component)) injectable->InjectFrom(*this);
    // Taken after the components were injected, so children added by their Construct methods are
    // included. Components of a parent are injected before those of its children.
    std::vector<std::pair<WeakLife, GameObject*>> children;
    for (auto& child : root.Children())
        children.emplace_back(child->Lifetime(), child.get());
    for (auto& [life, child] : children)
        if (IsAlive(life)) InjectTree(*child);
}

GameObject& DiContainer::InstantiatePrefab(const Prefab& prefab, Transform* parentTransform) {
    return Guarded([&]() -> GameObject& {
        // The picker returns the root itself, so the check for a missing component cannot fail
        // here.
        return InstantiatePrefabRaw(
                   prefab, parentTransform, [](Component& root) { return &root; }, typeid(GameObject))
            .GetGameObject();
    });
}

Component& DiContainer::InstantiatePrefabRaw(const Prefab& prefab, Transform* parentTransform,
                                             const std::function<Component*(Component& root)>& pick,
                                             const std::type_info& wanted) {
    // Checked before the batch is opened, so this throw leaves nothing to close.
    if (!prefab) throw InjectionError("Cannot instantiate an empty prefab for '" + TypeNameOf(wanted) + "'");
    World& world = World::Current();
    // Holding the awake batch open keeps the new tree asleep until it has been injected.
    world.BeginAwakeBatch();
    GameObject* made = nullptr;
    Component* picked = nullptr;
    try {
        Component* root = prefab.InstantiateAs<Component>(parentTransform);
        made = &root->GetGameObject();
        // Picking comes before injection, so a prefab without the wanted component fails before
        // any Construct method has run.
        picked = pick(*root);
        if (!picked)
            throw InjectionError("Prefab '" + prefab.Name() + "' has no component '" + TypeNameOf(wanted) +
                                 "'");
        InjectTree(*made);
    } catch (...) {
        // The partly injected tree is destroyed before the batch closes, so it is not woken.
        // `made` is still null if instantiation itself threw.
        if (made) DestroyImmediate(*made);
        world.EndAwakeBatch();
        throw;
    }
    // Placed outside the try block, so an exception thrown from here cannot reach the handler and
    // close the batch a second time.
    world.EndAwakeBatch();
    return *picked;
}

} // namespace engine
