// Affine transforms of space. A point is a row, so `p * A * B` applies A first. The calls that
// change a matrix in place put their operation in front: the one called last acts on a point first.
#pragma once

#include "Keel/Linear/Line.h"
#include "Keel/Linear/Plane.h"

namespace hyLinear {

enum class TransformOperation {
    Identity = 0,
    Translate = 1,
    Rotate = 2,
    Scale = 4,
    NonPScale = 8,
    General = 16
};

template <class T>
struct AffineMatrixT {
    using Scalar = T;
    static constexpr int kSize = 12;
    static const AffineMatrixT Identity;

    // The images of the x, y and z axes, then the translation.
    T m[kSize] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

    constexpr AffineMatrixT() = default;
    constexpr explicit AffineMatrixT(T diagonal)
        : m{diagonal, 0, 0, 0, diagonal, 0, 0, 0, diagonal, 0, 0, 0}
    {}
    constexpr AffineMatrixT(const VectorT<T>& x, const VectorT<T>& y, const VectorT<T>& z,
                            const VectorT<T>& t)
        : m{x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z, t.x, t.y, t.z}
    {}
    template <class U, IfWidening<U, T> = 0>
    constexpr AffineMatrixT(const AffineMatrixT<U>& other)
    {
        assign(other);
    }
    template <class U, IfNarrowing<U, T> = 0>
    constexpr explicit AffineMatrixT(const AffineMatrixT<U>& other)
    {
        assign(other);
    }

    constexpr T& operator[](int i) { return m[i]; }
    constexpr const T& operator[](int i) const { return m[i]; }
    constexpr VectorT<T> xAxis() const { return {m[0], m[1], m[2]}; }
    constexpr VectorT<T> yAxis() const { return {m[3], m[4], m[5]}; }
    constexpr VectorT<T> zAxis() const { return {m[6], m[7], m[8]}; }
    constexpr VectorT<T> translation() const { return {m[9], m[10], m[11]}; }

    constexpr AffineMatrixT& identity() { return *this = {}; }
    constexpr AffineMatrixT& setTranslation(const VectorT<T>& t)
    {
        return *this = {xAxis(), yAxis(), zAxis(), t};
    }
    // Becomes the transform from the frame's coordinates to those that the frame is given in.
    AffineMatrixT& setFrame(const Point& origin, const Vector& x, const Vector& y, const Vector& z);

    AffineMatrixT& translate(const Vector& offset);
    AffineMatrixT& translate(double x, double y, double z) { return translate(Vector(x, y, z)); }
    AffineMatrixT& scale(const Vector& factors);
    AffineMatrixT& scale(double x, double y, double z) { return scale(Vector(x, y, z)); }
    AffineMatrixT& scale(double factor) { return scale(factor, factor, factor); }
    AffineMatrixT& rotateX(double angle);
    AffineMatrixT& rotateY(double angle);
    AffineMatrixT& rotateZ(double angle);
    // Counter-clockwise when the axis points at the viewer. An axis that is not valid turns
    // nothing.
    AffineMatrixT& rotate(double angle, const Normal& axis);
    AffineMatrixT& rotate(double angle, const Line& axis);
    // The shortest turn. Opposite directions get a half turn about the axis nearest to z.
    AffineMatrixT& rotate(const Normal& from, const Normal& to);
    AffineMatrixT& mirror(const Plane& plane);

    // Negative for a transform that mirrors.
    constexpr double determinant() const
    {
        return dot(Vector(xAxis()), cross(Vector(yAxis()), Vector(zAxis())));
    }
    // A matrix that flattens space has no inverse: both of these then give the identity.
    AffineMatrixT inverse() const;
    // The matrix that carries surface normals, which must be made unit again afterwards.
    AffineMatrixT normalMatrix(bool* invertible = nullptr) const;

    constexpr AffineMatrixT& operator*=(const AffineMatrixT& then) { return *this = *this * then; }

    friend constexpr AffineMatrixT operator*(const AffineMatrixT& a, const AffineMatrixT& b)
    {
        return {a.xAxis() * b, a.yAxis() * b, a.zAxis() * b, a.translation() * b + b.translation()};
    }

    friend constexpr AffineMatrixT operator+(AffineMatrixT a, const AffineMatrixT& b)
    {
        for (int i = 0; i < kSize; ++i)
            a[i] += b[i];
        return a;
    }

    friend constexpr AffineMatrixT operator-(AffineMatrixT a, const AffineMatrixT& b)
    {
        for (int i = 0; i < kSize; ++i)
            a[i] -= b[i];
        return a;
    }

    friend constexpr bool operator==(const AffineMatrixT& a, const AffineMatrixT& b)
    {
        return a.xAxis() == b.xAxis() && a.yAxis() == b.yAxis() && a.zAxis() == b.zAxis() &&
               a.translation() == b.translation();
    }

    friend constexpr bool operator!=(const AffineMatrixT& a, const AffineMatrixT& b)
    {
        return !(a == b);
    }

private:
    template <class U>
    constexpr void assign(const AffineMatrixT<U>& other)
    {
        for (int i = 0; i < kSize; ++i)
            m[i] = T(other[i]);
    }

    AffineMatrixT& prepend(const AffineMatrixT<double>& first);
};

template <class T>
constexpr AffineMatrixT<T> AffineMatrixT<T>::Identity{};

using AffineMatrix = AffineMatrixT<double>;
using AffineMatrixFlt = AffineMatrixT<float>;

// A normal is carried as the vector that it is: see `normalMatrix`.
template <class A, class B>
constexpr VectorT<Wider<A, B>> operator*(const VectorT<A>& v, const AffineMatrixT<B>& m)
{
    return {v.x * m[0] + v.y * m[3] + v.z * m[6], v.x * m[1] + v.y * m[4] + v.z * m[7],
            v.x * m[2] + v.y * m[5] + v.z * m[8]};
}

template <class A, class B>
constexpr PointT<Wider<A, B>> operator*(const PointT<A>& p, const AffineMatrixT<B>& m)
{
    return PointT<Wider<A, B>>(VectorT<A>(p) * m + m.translation());
}

inline Line operator*(const Line& line, const AffineMatrix& m)
{
    return {line.origin * m, Normal(line.direction * m)};
}

constexpr ParamLine operator*(const ParamLine& line, const AffineMatrix& m)
{
    return {line.origin * m, line.direction * m};
}

Plane operator*(const Plane& plane, const AffineMatrix& m);
ParamPlane operator*(const ParamPlane& plane, const AffineMatrix& m);
// The box around the eight transformed corners. An empty box stays empty.
Range3d operator*(const Range3d& box, const AffineMatrix& m);

// The scale factors of a transform that scales, then rotates, then translates. Never negative.
Vector varnDecompose(const AffineMatrix& m);

} // namespace hyLinear
