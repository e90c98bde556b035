// Positions in space and in the plane. The difference of two points is a vector; points are
// blended with `combine` or `lerp`, never added.
#pragma once

#include "Keel/Linear/Vector.h"

namespace hyLinear {

// Adds no data to the tuple; the separate type decides which arithmetic compiles. The `using`
// lines for x, y and z are needed because the base depends on T, so the plain names would not be
// looked up there.
template <class T>
struct PointT : Tuple3T<T> {
    using Tuple3T<T>::Tuple3T;
    using Tuple3T<T>::x;
    using Tuple3T<T>::y;
    using Tuple3T<T>::z;

    static const PointT origin;

    constexpr PointT() = default;
    // Enabled only when U is smaller than T, so a PointFlt passes as a Point without a cast, while
    // the reverse needs the explicit constructor below.
    template <class U, IfWidening<U, T> = 0>
    constexpr PointT(const PointT<U>& p) : Tuple3T<T>(p.x, p.y, p.z)
    {}
    // Rounds to single precision, or takes a vector as an offset from the origin.
    template <class U>
    constexpr explicit PointT(const Tuple3T<U>& t) : Tuple3T<T>(t.x, t.y, t.z)
    {}
    template <class U>
    constexpr explicit PointT(const Tuple2T<U>& t, double height = 0) : Tuple3T<T>(t.x, t.y, height)
    {}

    constexpr PointT& operator+=(const VectorT<T>& v)
    {
        return *this = {x + v.x, y + v.y, z + v.z};
    }
    constexpr PointT& operator-=(const VectorT<T>& v)
    {
        return *this = {x - v.x, y - v.y, z - v.z};
    }

    // A friend that is not itself a template, so its operands may convert: Point minus PointFlt
    // widens the second and gives a double vector. The mixed forms of `distance` and `distance2`
    // rely on this.
    friend constexpr VectorT<T> operator-(const PointT& a, const PointT& b)
    {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    // Scaling about the origin, as in a change of unit.
    friend constexpr PointT operator*(const PointT& p, T s) { return {p.x * s, p.y * s, p.z * s}; }
    friend constexpr PointT operator/(const PointT& p, T s) { return {p.x / s, p.y / s, p.z / s}; }
};

// Defined out here because PointT is still incomplete inside its own body, where a constexpr
// member of that type could not be initialised.
template <class T>
constexpr PointT<T> PointT<T>::origin{0, 0, 0};

template <class T>
struct Point2T : Tuple2T<T> {
    using Tuple2T<T>::Tuple2T;
    using Tuple2T<T>::x;
    using Tuple2T<T>::y;

    static const Point2T origin;

    constexpr Point2T() = default;
    template <class U, IfWidening<U, T> = 0>
    constexpr Point2T(const Point2T<U>& p) : Tuple2T<T>(p.x, p.y)
    {}
    template <class U>
    constexpr explicit Point2T(const Tuple2T<U>& t) : Tuple2T<T>(t.x, t.y)
    {}
    // Drops z.
    template <class U>
    constexpr explicit Point2T(const Tuple3T<U>& t) : Tuple2T<T>(t.x, t.y)
    {}

    constexpr Point2T& operator+=(const Vector2T<T>& v) { return *this = {x + v.x, y + v.y}; }
    constexpr Point2T& operator-=(const Vector2T<T>& v) { return *this = {x - v.x, y - v.y}; }

    friend constexpr Vector2T<T> operator-(const Point2T& a, const Point2T& b)
    {
        return {a.x - b.x, a.y - b.y};
    }
    friend constexpr Point2T operator*(const Point2T& p, T s) { return {p.x * s, p.y * s}; }
    friend constexpr Point2T operator/(const Point2T& p, T s) { return {p.x / s, p.y / s}; }
};

template <class T>
constexpr Point2T<T> Point2T<T>::origin{0, 0};

using Point = PointT<double>;
using PointFlt = PointT<float>;
using Point2 = Point2T<double>;
using Point2Flt = Point2T<float>;

struct Circle2 {
    Point2 center;
    double radius = 0;
};

// Widens the point before adding, so PointFlt plus Vector is summed in double and stays a double
// point.
template <class A, class B>
constexpr PointT<Wider<A, B>> operator+(const PointT<A>& p, const VectorT<B>& v)
{
    return PointT<Wider<A, B>>(p) += v;
}

template <class A, class B>
constexpr PointT<Wider<A, B>> operator-(const PointT<A>& p, const VectorT<B>& v)
{
    return PointT<Wider<A, B>>(p) -= v;
}

template <class A, class B>
constexpr Point2T<Wider<A, B>> operator+(const Point2T<A>& p, const Vector2T<B>& v)
{
    return Point2T<Wider<A, B>>(p) += v;
}

template <class A, class B>
constexpr Point2T<Wider<A, B>> operator-(const Point2T<A>& p, const Vector2T<B>& v)
{
    return Point2T<Wider<A, B>>(p) -= v;
}

// Needs no square root, so it can be constexpr, unlike `distance`. Compare it with a squared
// limit: (0, 0, 0) and (3, 4, 0) give 25, not 5.
template <class A, class B>
constexpr Wider<A, B> distance2(const PointT<A>& a, const PointT<B>& b)
{
    return (a - b).length2();
}

template <class A, class B>
constexpr Wider<A, B> distance2(const Point2T<A>& a, const Point2T<B>& b)
{
    return (a - b).length2();
}

template <class A, class B>
Wider<A, B> distance(const PointT<A>& a, const PointT<B>& b)
{
    return (a - b).length();
}

template <class A, class B>
Wider<A, B> distance(const Point2T<A>& a, const Point2T<B>& b)
{
    return (a - b).length();
}

// Whether two points, or two vectors, are no further apart than `tolerance`.
template <class A, class B>
bool equivalent(const Tuple3T<A>& a, const Tuple3T<B>& b, double tolerance = epsilonTol)
{
    // Both sides become double points first, which lets one body serve vectors and mixed
    // precisions. A NaN coordinate makes the result false.
    return distance(Point(a), Point(b)) <= tolerance;
}

template <class A, class B>
bool equivalent(const Tuple2T<A>& a, const Tuple2T<B>& b, double tolerance = epsilonTol)
{
    return distance(Point2(a), Point2(b)) <= tolerance;
}

// The weights are not checked. When they sum to 1, the result does not depend on where the origin
// lies: weights 2 and -1 with a.x = 1 and b.x = 3 give x = -1, which is b mirrored through a.
template <class T>
constexpr PointT<T> combine(double weightA, const PointT<T>& a, double weightB, const PointT<T>& b)
{
    return PointT<T>(weightA * Vector(a) + weightB * Vector(b));
}

template <class T>
constexpr Point2T<T> combine(double weightA, const Point2T<T>& a, double weightB,
                             const Point2T<T>& b)
{
    return Point2T<T>(weightA * Vector2(a) + weightB * Vector2(b));
}

// The midpoint.
template <class T>
constexpr PointT<T> combine(const PointT<T>& a, const PointT<T>& b)
{
    // Each end is halved before the sum, so two very large coordinates of the same sign do not
    // overflow.
    return combine(0.5, a, 0.5, b);
}

template <class T>
constexpr Point2T<T> combine(const Point2T<T>& a, const Point2T<T>& b)
{
    return combine(0.5, a, 0.5, b);
}

// Exactly `a` at t = 0 and exactly `b` at t = 1.
template <class T>
constexpr PointT<T> lerp(const PointT<T>& a, const PointT<T>& b, double t)
{
    // Weighting both ends keeps t = 1 exact, where a + t * (b - a) could round. t is not clamped:
    // from x = 0 to x = 3, t = 2 gives 6.
    return combine(1 - t, a, t, b);
}

template <class T>
constexpr Point2T<T> lerp(const Point2T<T>& a, const Point2T<T>& b, double t)
{
    return combine(1 - t, a, t, b);
}

} // namespace hyLinear
