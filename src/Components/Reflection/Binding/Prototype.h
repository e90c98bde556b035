// The result and parameter types of a native callable: a function, a lambda, a `std::function` or
// a pointer to a member.
#pragma once

#include <type_traits>

namespace zoRFL::impl {

template <class Result, class... Parameters>
struct Prototype {};

// These are never defined; only their result types count. The object of a member is left out.
template <class R, class... P>
Prototype<R, P...> prototypeOf(R (*)(P...));

template <class R, class C, class... P>
Prototype<R, P...> prototypeOf(R (C::*)(P...));

template <class R, class C, class... P>
Prototype<R, P...> prototypeOf(R (C::*)(P...) const);

template <class R, class C, class = std::enable_if_t<!std::is_function_v<R>>>
Prototype<R&> prototypeOf(R C::*);

template <class Callable>
decltype(prototypeOf(&Callable::operator())) prototypeOf(Callable);

template <class Callable>
using PrototypeOf = decltype(prototypeOf(std::declval<Callable>()));

// The first parameter of a method: an object of class T, never null. The target takes it as
// `Passed`, a pointer or a reference to T or to a base of T.
template <class T, class Passed>
struct Self {};

template <class T, class Target, class Plain = PrototypeOf<Target>,
          bool isMember = std::is_member_pointer_v<Target>>
struct Method;

template <class T, class Target, class R, class... P>
struct Method<T, Target, Prototype<R, P...>, true> {
    using Result = R;
    using Receiver = Self<T, T&>;
    using Type = Prototype<R, Receiver, P...>;
};

template <class T, class Target, class R, class First, class... P>
struct Method<T, Target, Prototype<R, First, P...>, false> {
    using Result = R;
    using Receiver = Self<T, std::conditional_t<std::is_pointer_v<First>, T*, T&>>;
    using Type = Prototype<R, Receiver, P...>;
};

// The object in the form that a method's target takes it.
template <class T, class Passed>
Passed passAs(Self<T, Passed>, T& object)
{
    if constexpr (std::is_pointer_v<Passed>)
        return &object;
    else
        return object;
}

} // namespace zoRFL::impl
