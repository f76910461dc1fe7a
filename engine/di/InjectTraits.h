#pragma once

#include <memory>
#include <type_traits>

namespace engine {

template <class... T>
struct TypeList {};

// Declares the constructor the container calls, since C++ cannot list a constructor's parameters:
//   class RatingService { public: using Inject = engine::InjectCtor<Settings&, Analytics&>; ... };
// Parameters: T& or const T& (required), T* (optional: null when unbound), std::shared_ptr<T> (required;
// keeps the container alive), or T by value (a copy of the bound value).
template <class... Args>
struct InjectCtor {
    using Arguments = TypeList<Args...>;
};

// Extra contracts BindInterfacesAndSelfTo / BindInterfacesTo bind a class under, besides the engine's own
// interfaces it implements (IInitializable): `using Interfaces = engine::InterfaceList<IFoo, IBar>;`
template <class... T>
using InterfaceList = TypeList<T...>;

namespace detail {

template <class T>
concept HasInjectCtor = requires {
    typename T::Inject::Arguments;
};

template <class T>
concept HasConstruct = requires {
    &T::Construct;
};

template <class T>
concept HasInterfaces = requires {
    typename T::Interfaces;
};

template <class M>
struct MemberFunction;
template <class C, class R, class... A>
struct MemberFunction<R (C::*)(A...)> {
    using Class = C;
    using Arguments = TypeList<A...>;
};
template <class C, class R, class... A>
struct MemberFunction<R (C::*)(A...) noexcept> {
    using Class = C;
    using Arguments = TypeList<A...>;
};

template <class T, class List>
struct IsConstructibleFrom;
template <class T, class... A>
struct IsConstructibleFrom<T, TypeList<A...>> : std::is_constructible<T, A...> {};

// Whether the container can make a T with `new`: by its declared constructor, or its default one.
template <class T>
constexpr bool CanMakeNew() {
    if constexpr (std::is_abstract_v<T>)
        return false;
    else if constexpr (HasInjectCtor<T>)
        return IsConstructibleFrom<T, typename T::Inject::Arguments>::value;
    else
        return std::is_default_constructible_v<T>;
}

template <class A, class B>
struct Concat;
template <class... A, class... B>
struct Concat<TypeList<A...>, TypeList<B...>> {
    using Type = TypeList<A..., B...>;
};

template <bool Keep, class T>
using Maybe = std::conditional_t<Keep, TypeList<T>, TypeList<>>;

// The last type of a pack is a factory's product, the ones before it are its parameters.
template <class... Ts>
struct SplitLast;
template <class R>
struct SplitLast<R> {
    using Last = R;
    using Init = TypeList<>;
};
template <class T, class... Ts>
struct SplitLast<T, Ts...> {
    using Last = typename SplitLast<Ts...>::Last;
    using Init = typename Concat<TypeList<T>, typename SplitLast<Ts...>::Init>::Type;
};

} // namespace detail
} // namespace engine
