// Plain groups of two, three and four numbers: the storage under points and vectors.
#pragma once

#include <type_traits>

namespace hyLinear {

// The precision of a result computed from operands of precisions A and B.
template <class A, class B>
using Wider = std::common_type_t<A, B>;

// Conversions that lose nothing are implicit; those that round must be spelled out.
template <class From, class To>
using IfWidening = std::enable_if_t<(sizeof(From) < sizeof(To)), int>;
template <class From, class To>
using IfNarrowing = std::enable_if_t<(sizeof(From) > sizeof(To)), long>;

template <class T>
struct Tuple2T {
    using Scalar = T;
    static constexpr int kDimension = 2;

    T x = 0, y = 0;

    constexpr Tuple2T() = default;
    template <class X, class Y>
    constexpr Tuple2T(X xValue, Y yValue) : x(T(xValue)), y(T(yValue))
    {}

    constexpr T& operator[](int axis) { return axis == 0 ? x : y; }
    constexpr const T& operator[](int axis) const { return axis == 0 ? x : y; }
};

template <class T>
struct Tuple3T {
    using Scalar = T;
    static constexpr int kDimension = 3;

    T x = 0, y = 0, z = 0;

    constexpr Tuple3T() = default;
    template <class X, class Y, class Z>
    constexpr Tuple3T(X xValue, Y yValue, Z zValue) : x(T(xValue)), y(T(yValue)), z(T(zValue))
    {}

    constexpr T& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr const T& operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
};

struct Tuple4 {
    using Scalar = double;
    static constexpr int kDimension = 4;

    double x = 0, y = 0, z = 0, w = 0;

    constexpr double& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    constexpr const double& operator[](int i) const
    {
        return i == 0 ? x : i == 1 ? y : i == 2 ? z : w;
    }
};

using Tuple2 = Tuple2T<double>;
using Tuple3 = Tuple3T<double>;

// Comparisons are exact. See `equivalent` for comparing within a tolerance.
template <class A, class B>
constexpr bool operator==(const Tuple2T<A>& a, const Tuple2T<B>& b)
{
    return a.x == b.x && a.y == b.y;
}

template <class A, class B>
constexpr bool operator!=(const Tuple2T<A>& a, const Tuple2T<B>& b)
{
    return !(a == b);
}

template <class A, class B>
constexpr bool operator==(const Tuple3T<A>& a, const Tuple3T<B>& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

template <class A, class B>
constexpr bool operator!=(const Tuple3T<A>& a, const Tuple3T<B>& b)
{
    return !(a == b);
}

constexpr bool operator==(const Tuple4& a, const Tuple4& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

constexpr bool operator!=(const Tuple4& a, const Tuple4& b)
{
    return !(a == b);
}

} // namespace hyLinear
