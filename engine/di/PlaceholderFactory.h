#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/di/InjectTraits.h"
#include "engine/di/InjectionError.h"
#include "engine/di/TypeName.h"
#include "engine/scene/Component.h"

namespace engine {

namespace detail {

// A product spelled T is handed out as T& (components: their scene owns them); spelled std::unique_ptr<T>
// it belongs to the caller. Spelling it out keeps the product incomplete-friendly, so a factory can be
// declared inside its product's class.
template <class R>
struct FactoryProduct {
    using Product = R;
    using Result = R&;
};
template <class R>
struct FactoryProduct<std::unique_ptr<R>> {
    using Product = R;
    using Result = std::unique_ptr<R>;
};

template <class R, class Params>
class FactoryInterface;
template <class R, class... P>
class FactoryInterface<R, TypeList<P...>> {
public:
    using ProductType = R;
    using Product = typename FactoryProduct<R>::Product;
    using Result = typename FactoryProduct<R>::Result;
    using Parameters = TypeList<P...>;

    virtual ~FactoryInterface() = default;
    virtual Result Create(P... params) = 0;
};

void LogFactoryError(const InjectionError& error);

template <class Base, class Params>
class PlaceholderFactoryBase;
template <class Base, class... P>
class PlaceholderFactoryBase<Base, TypeList<P...>> : public Base {
public:
    using Result = typename Base::Result;
    using Implementation = std::function<Result(P...)>;

    Result Create(P... params) override {
        if (!implementation) {
            InjectionError error("Factory '" + TypeNameOf(typeid(*this)) +
                                 "' has no implementation: bind it with BindFactory");
            LogFactoryError(error);
            throw error;
        }
        return implementation(std::forward<P>(params)...);
    }

    // Set by the container when it makes the factory (BindFactory); tests may set their own.
    void SetImplementation(Implementation value) { implementation = std::move(value); }
    bool HasImplementation() const { return static_cast<bool>(implementation); }

private:
    Implementation implementation;
};

} // namespace detail

// Makes a product from parameters: IFactory<Params..., Product>. `Create` returns Product& (components,
// owned by their scene), or std::unique_ptr<T> when the product is spelled std::unique_ptr<T>.
//   class ZuvoPopupFactory : public engine::IFactory<engine::Prefab, ZuvoPopup> { ... };
template <class... Ts>
class IFactory : public detail::FactoryInterface<typename detail::SplitLast<Ts...>::Last,
                                                 typename detail::SplitLast<Ts...>::Init> {};

// The factory type that users inject and call; how it makes its product is chosen where it is bound
// (DiContainer::BindFactory). Declare one per product:
//   class Factory : public engine::PlaceholderFactory<ZuvoFrameworkHandler> {};
//   class ProgressionAnalyticsFactory : public engine::PlaceholderFactory<const engine::Prefab&, Sdk> {};
//   class ReportFactory : public engine::PlaceholderFactory<std::string, std::unique_ptr<Report>> {};
template <class... Ts>
class PlaceholderFactory
    : public detail::PlaceholderFactoryBase<IFactory<Ts...>, typename detail::SplitLast<Ts...>::Init> {};

} // namespace engine
