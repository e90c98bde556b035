// Displacements and unit directions, in space and in the plane.
#pragma once

#include "Keel/Linear/Scalar.h"
#include "Keel/Linear/Tuple.h"

#include <cmath>

namespace hyLinear {

template <class T>
struct VectorT : Tuple3T<T> {
    using Tuple3T<T>::Tuple3T;
    using Tuple3T<T>::x;
    using Tuple3T<T>::y;
    using Tuple3T<T>::z;

    static const VectorT zero, unitX, unitY, unitZ;

    constexpr VectorT() = default;
    template <class U, IfWidening<U, T> = 0>
    constexpr VectorT(const VectorT<U>& v) : Tuple3T<T>(v.x, v.y, v.z)
    {}
    // Rounds to single precision, or takes a point as its offset from the origin.
    template <class U>
    constexpr explicit VectorT(const Tuple3T<U>& t) : Tuple3T<T>(t.x, t.y, t.z)
    {}

    constexpr T length2() const { return x * x + y * y + z * z; }
    T length() const { return std::sqrt(length2()); }

    // Scales to length 1. A vector without a direction becomes zero, and the result is false.
    bool normalize()
    {
        // In double precision, so that the squares of tiny floats do not underflow.
        const double size = std::sqrt(double(x) * x + double(y) * y + double(z) * z);
        const bool hasDirection = size > 0 && std::isfinite(size);
        *this = hasDirection ? VectorT(x / size, y / size, z / size) : VectorT();
        return hasDirection;
    }

    // Some unit vector at right angles to this one; zero for the zero vector.
    VectorT orthogonalVector() const
    {
        VectorT result = std::abs(z) > std::abs(x) ? VectorT(0, z, -y) : VectorT(-y, x, 0);
        result.normalize();
        return result;
    }

    constexpr VectorT operator-() const { return {-x, -y, -z}; }
    constexpr VectorT& operator+=(const VectorT& v) { return *this = {x + v.x, y + v.y, z + v.z}; }
    constexpr VectorT& operator-=(const VectorT& v) { return *this = {x - v.x, y - v.y, z - v.z}; }
    constexpr VectorT& operator*=(T s) { return *this = *this * s; }
    constexpr VectorT& operator/=(T s) { return *this = *this / s; }

    friend constexpr VectorT operator+(VectorT a, const VectorT& b) { return a += b; }
    friend constexpr VectorT operator-(VectorT a, const VectorT& b) { return a -= b; }
    friend constexpr VectorT operator*(const VectorT& v, T s)
    {
        return {v.x * s, v.y * s, v.z * s};
    }
    friend constexpr VectorT operator*(T s, const VectorT& v) { return v * s; }
    friend constexpr VectorT operator/(const VectorT& v, T s)
    {
        return {v.x / s, v.y / s, v.z / s};
    }
};

template <class T>
constexpr VectorT<T> VectorT<T>::zero{0, 0, 0};
template <class T>
constexpr VectorT<T> VectorT<T>::unitX{1, 0, 0};
template <class T>
constexpr VectorT<T> VectorT<T>::unitY{0, 1, 0};
template <class T>
constexpr VectorT<T> VectorT<T>::unitZ{0, 0, 1};

template <class T>
struct Vector2T : Tuple2T<T> {
    using Tuple2T<T>::Tuple2T;
    using Tuple2T<T>::x;
    using Tuple2T<T>::y;

    static const Vector2T zero;

    constexpr Vector2T() = default;
    template <class U, IfWidening<U, T> = 0>
    constexpr Vector2T(const Vector2T<U>& v) : Tuple2T<T>(v.x, v.y)
    {}
    template <class U>
    constexpr explicit Vector2T(const Tuple2T<U>& t) : Tuple2T<T>(t.x, t.y)
    {}
    // Drops z.
    template <class U>
    constexpr explicit Vector2T(const Tuple3T<U>& t) : Tuple2T<T>(t.x, t.y)
    {}

    constexpr T length2() const { return x * x + y * y; }
    T length() const { return std::sqrt(length2()); }

    // Scales to length 1. A vector without a direction becomes zero, and the result is false.
    bool normalize()
    {
        VectorT<T> inSpace(x, y, 0);
        const bool hasDirection = inSpace.normalize();
        *this = Vector2T(inSpace);
        return hasDirection;
    }

    // This vector after a quarter turn counter-clockwise.
    constexpr Vector2T perpendicular() const { return {-y, x}; }

    constexpr Vector2T operator-() const { return {-x, -y}; }
    constexpr Vector2T& operator+=(const Vector2T& v) { return *this = {x + v.x, y + v.y}; }
    constexpr Vector2T& operator-=(const Vector2T& v) { return *this = {x - v.x, y - v.y}; }
    constexpr Vector2T& operator*=(T s) { return *this = *this * s; }
    constexpr Vector2T& operator/=(T s) { return *this = *this / s; }

    friend constexpr Vector2T operator+(Vector2T a, const Vector2T& b) { return a += b; }
    friend constexpr Vector2T operator-(Vector2T a, const Vector2T& b) { return a -= b; }
    friend constexpr Vector2T operator*(const Vector2T& v, T s) { return {v.x * s, v.y * s}; }
    friend constexpr Vector2T operator*(T s, const Vector2T& v) { return v * s; }
    friend constexpr Vector2T operator/(const Vector2T& v, T s) { return {v.x / s, v.y / s}; }
};

template <class T>
constexpr Vector2T<T> Vector2T<T>::zero{0, 0};

// A vector of length 1, usable wherever a vector is. Made by default or from a zero vector it
// holds zeros and is not valid; it never holds NaN.
template <class T>
struct NormalT : VectorT<T> {
    bool valid = false;

    static const NormalT unitX, unitY, unitZ;

    constexpr NormalT() = default;
    NormalT(const VectorT<T>& v) : VectorT<T>(v) { valid = this->normalize(); }
    template <class X, class Y, class Z>
    NormalT(X xValue, Y yValue, Z zValue) : NormalT(VectorT<T>(xValue, yValue, zValue))
    {}
    template <class U>
    explicit NormalT(const VectorT<U>& v) : NormalT(VectorT<T>(v))
    {}
    template <class U, IfWidening<U, T> = 0>
    constexpr NormalT(const NormalT<U>& n) : VectorT<T>(n.x, n.y, n.z), valid(n.valid)
    {}
    template <class U, IfNarrowing<U, T> = 0>
    constexpr explicit NormalT(const NormalT<U>& n) : VectorT<T>(n.x, n.y, n.z), valid(n.valid)
    {}

    // Takes the components as they are: the caller vouches for their length.
    static constexpr NormalT fromUnit(const VectorT<T>& unit, bool isValid = true)
    {
        NormalT normal;
        static_cast<VectorT<T>&>(normal) = unit;
        normal.valid = isValid;
        return normal;
    }

    constexpr bool isValid() const { return valid; }
    constexpr NormalT operator-() const { return fromUnit(VectorT<T>::operator-(), valid); }
};

template <class T>
constexpr NormalT<T> NormalT<T>::unitX = fromUnit({1, 0, 0});
template <class T>
constexpr NormalT<T> NormalT<T>::unitY = fromUnit({0, 1, 0});
template <class T>
constexpr NormalT<T> NormalT<T>::unitZ = fromUnit({0, 0, 1});

using Vector = VectorT<double>;
using VectorFlt = VectorT<float>;
using Vector2 = Vector2T<double>;
using Vector2Flt = Vector2T<float>;
using Normal = NormalT<double>;
using NormalFlt = NormalT<float>;

// The plane's counterpart of Normal.
struct Normal2 : Vector2 {
    bool valid = false;

    constexpr Normal2() = default;
    Normal2(const Vector2& v) : Vector2(v) { valid = normalize(); }
    Normal2(double xValue, double yValue) : Normal2(Vector2(xValue, yValue)) {}

    static constexpr Normal2 fromUnit(const Vector2& unit, bool isValid = true)
    {
        Normal2 normal;
        static_cast<Vector2&>(normal) = unit;
        normal.valid = isValid;
        return normal;
    }

    constexpr bool isValid() const { return valid; }
    constexpr Normal2 operator-() const { return fromUnit({-x, -y}, valid); }
};

template <class A, class B>
constexpr Wider<A, B> dot(const VectorT<A>& a, const VectorT<B>& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

template <class A, class B>
constexpr Wider<A, B> dot(const Vector2T<A>& a, const Vector2T<B>& b)
{
    return a.x * b.x + a.y * b.y;
}

template <class A, class B>
constexpr VectorT<Wider<A, B>> cross(const VectorT<A>& a, const VectorT<B>& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Positive when b turns left from a.
template <class A, class B>
constexpr Wider<A, B> cross2(const Vector2T<A>& a, const Vector2T<B>& b)
{
    return a.x * b.y - a.y * b.x;
}

constexpr Vector combine(double weightA, const Vector& a, double weightB, const Vector& b)
{
    return weightA * a + weightB * b;
}

// The part of `v` along `direction`.
constexpr Vector project(const Vector& v, const Normal& direction)
{
    return direction * dot(v, direction);
}

// The axis (0, 1 or 2) of the component that is largest in size; the first of equals.
template <class T>
int dominantDimension(const VectorT<T>& v)
{
    const int axis = std::abs(v.y) > std::abs(v.x) ? 1 : 0;
    return std::abs(v.z) > std::abs(v[axis]) ? 2 : axis;
}

// Holds for opposite directions too. `tolerance` bounds the sine of the angle between the two.
inline bool isParallel(const Vector& a, const Vector& b, double tolerance = parallelTol)
{
    return cross(a, b).length2() <= tolerance * tolerance * a.length2() * b.length2();
}

// The smaller angle between two directions, in 0 to pi.
inline double angleBetween(const Vector& a, const Vector& b)
{
    return std::atan2(cross(a, b).length(), dot(a, b));
}

// The turn from one direction to another, counter-clockwise positive, in -pi to pi.
inline double signedAngle(const Vector2& from, const Vector2& to)
{
    return std::atan2(cross2(from, to), dot(from, to));
}

// The polar angle of `direction`, measured from `xAxis` towards `yAxis`: in 0 to 2 pi when
// `positive`, else in -pi to pi. A zero direction has the angle 0.
inline double unitCircleRotation(const Vector& direction, const Vector& xAxis, const Vector& yAxis,
                                 bool positive)
{
    const double x = dot(direction, xAxis);
    const double y = dot(direction, yAxis);
    const double angle = x == 0 && y == 0 ? 0.0 : std::atan2(y, x);
    return positive && angle < 0 ? angle + 2 * kPi : angle;
}

} // namespace hyLinear
