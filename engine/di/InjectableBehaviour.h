#pragma once

#include <type_traits>

#include "engine/di/DiContainer.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Behaviour.h"

namespace engine {

namespace detail {
// Stands in for the Injectable base when Base already provides it, one distinct type per class.
template <class Derived>
struct AlreadyInjectable {};
} // namespace detail

// Base of components (and other classes) injected through a public `Construct(...)` method whose
// parameters are found from its signature:
//
//   class ZuvoPopup : public engine::InjectableBehaviour<ZuvoPopup> {
//   public:
//       void Construct(engine::SignalBus& bus, RatingService& rating);
//   };
//   class PopupTests : public engine::InjectableBehaviour<PopupTests, ZuvoPopup> {
//   public:
//       void Construct(ZuvoPopupHandler& handler); // called after ZuvoPopup::Construct
//   };
//
// Base is the class Derived extends (Behaviour by default, or Component, or another injectable class); its
// constructors are inherited. Construct must be public and not overloaded (otherwise it is not seen, and
// nothing is injected). A subclass without a Construct of its own may derive from its base directly.
template <class Derived, class Base = Behaviour>
class InjectableBehaviour : public Base,
                            public std::conditional_t<std::is_base_of_v<Injectable, Base>,
                                                      detail::AlreadyInjectable<Derived>, Injectable> {
public:
    using Base::Base;

    void InjectFrom(DiContainer& container, const InjectContext* requester = nullptr,
                    const InjectArguments* arguments = nullptr) override {
        if constexpr (std::is_base_of_v<Injectable, Base>) Base::InjectFrom(container, requester, arguments);
        if constexpr (detail::HasConstruct<Derived>) {
            using Owner = typename detail::MemberFunction<decltype(&Derived::Construct)>::Class;
            // A Construct inherited from an injectable base has already run above.
            if constexpr (std::is_same_v<Owner, Derived> || !std::is_base_of_v<Injectable, Base>)
                container.CallConstruct(static_cast<Derived&>(*this), &Derived::Construct, requester,
                                        arguments);
        }
    }
};

} // namespace engine
