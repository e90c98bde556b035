/*
 * Builds and applies affine transforms in three dimensions. Each in-place operation forms a double
 * matrix for its own step and hands it to prepend, which multiplies it in front of the current
 * one. The inverse is derived from the normal matrix, and planes need that matrix as well, because
 * their normals do not transform like ordinary vectors.
 */
#include "Keel/Linear/AffineMatrix.h"

namespace hyLinear {
namespace {

// The matrix of a linear map, from what the map does to the three axes.
template <class Map>
AffineMatrix linearMap(Map map)
{
    return {map(Vector::unitX), map(Vector::unitY), map(Vector::unitZ), Vector::zero};
}

// Keeps the part of a vector along the axis and turns the rest, so the axis must have unit length.
// With axis z, cosine 0 and sine 1, x becomes y.
AffineMatrix rotation(const Vector& axis, double cosine, double sine)
{
    return linearMap([&](const Vector& v) {
        const Vector along = axis * dot(axis, v);
        return along + (v - along) * cosine + cross(axis, v) * sine;
    });
}

Normal halfTurnAxis(const Normal& direction)
{
    // The z axis less its part along the direction is perpendicular to it, but vanishes when the
    // two are parallel, so x stands in.
    if (isParallel(direction, Vector::unitZ))
        return Normal::unitX;
    return Vector::unitZ - project(Vector::unitZ, direction);
}

} // namespace

template <class T>
AffineMatrixT<T>& AffineMatrixT<T>::prepend(const AffineMatrix& first)
{
    // The product is formed in double even for a float matrix and narrowed once, at the end.
    assign(first * AffineMatrix(*this));
    return *this;
}

template <class T>
AffineMatrixT<T>& AffineMatrixT<T>::setFrame(const Point& origin, const Vector& x, const Vector& y,
                                             const Vector& z)
{
    assign(AffineMatrix(x, y, z, Vector(origin)));
    return *this;
}

template <class T>
AffineMatrixT<T>& AffineMatrixT<T>::translate(const Vector& offset)
{
    return prepend(AffineMatrix().setTranslation(offset));
}

template <class T>
AffineMatrixT<T>& AffineMatrixT<T>::scale(const Vector& factors)
{
    return prepend({{factors.x, 0, 0}, {0, factors.y, 0}, {0, 0, factors.z}, Vector::zero});
}

template <class T>
AffineMatrixT<T>& AffineMatrixT<T>::rotateX(double angle)
{
    return rotate(angle, Normal::unitX);
}

template <class T>
AffineMatrixT<T>& AffineMatrixT<T>::rotateY(double angle)
{
    return rotate(angle, Normal::unitY);
}

template <class T>
AffineMatrixT<T>& AffineMatrixT<T>::rotateZ(double angle)
{
    return rotate(angle, Normal::unitZ);
}

template <class T>
AffineMatrixT<T>& AffineMatrixT<T>::rotate(double angle, const Normal& axis)
{
    // The overload for two directions relies on this check: equal directions have a zero cross
    // product, hence no valid axis, and nothing turns.
    return axis.valid ? prepend(rotation(axis, std::cos(angle), std::sin(angle))) : *this;
}

template <class T>
AffineMatrixT<T>& AffineMatrixT<T>::rotate(double angle, const Line& axis)
{
    const Vector pivot(axis.origin);
    // Read from right to left: a point is moved by -pivot, turned, then moved back. With pivot (1,
    // 0, 0) and a quarter turn about z, (2, 0, 0) goes to (1, 0, 0), (0, 1, 0) and finally (1, 1,
    // 0).
    return prepend(AffineMatrix().translate(pivot).rotate(angle, axis.direction).translate(-pivot));
}

template <class T>
AffineMatrixT<T>& AffineMatrixT<T>::rotate(const Normal& from, const Normal& to)
{
    // Opposite directions have a cross product too close to zero to give an axis, so one is
    // chosen, with the exact cosine and sine of a half turn.
    if (dot(from, to) < 0 && isParallel(from, to, epsilonTol))
        return prepend(rotation(halfTurnAxis(from), -1, 0));
    return rotate(angleBetween(from, to), Normal(cross(from, to)));
}

template <class T>
AffineMatrixT<T>& AffineMatrixT<T>::mirror(const Plane& plane)
{
    AffineMatrix reflection =
        linearMap([&](const Vector& v) { return v - 2 * project(v, plane.normal); });
    // For the plane z = 3 the offset is -3, so the translation is 6 along z and a point at height
    // 5 lands at 1.
    return prepend(reflection.setTranslation(-2 * plane.offset() * plane.normal));
}

template <class T>
AffineMatrixT<T> AffineMatrixT<T>::normalMatrix(bool* invertible) const
{
    const double volume = determinant();
    // Rejects zero, subnormal, infinite and NaN volumes, so the divisions below have a usable
    // divisor.
    const bool regular = std::isnormal(volume);
    if (invertible)
        *invertible = regular;
    if (!regular)
        return {};
    const Vector x = xAxis(), y = yAxis(), z = zAxis();
    return AffineMatrixT(AffineMatrix(cross(y, z) / volume, cross(z, x) / volume,
                                      cross(x, y) / volume, Vector::zero));
}

template <class T>
AffineMatrixT<T> AffineMatrixT<T>::inverse() const
{
    bool invertible = false;
    const AffineMatrix n = AffineMatrix(*this).normalMatrix(&invertible);
    if (!invertible)
        return {};
    // The normal matrix is the transposed inverse, so reading it by columns gives the inverse's
    // linear part.
    AffineMatrix result({n[0], n[3], n[6]}, {n[1], n[4], n[7]}, {n[2], n[5], n[8]}, Vector::zero);
    // Since translate prepends, the old translation is undone before the linear part.
    return AffineMatrixT(result.translate(-translation()));
}

// The member bodies above are visible only here, so these two are the scalar types that link.
template struct AffineMatrixT<double>;
template struct AffineMatrixT<float>;

Plane operator*(const Plane& plane, const AffineMatrix& m)
{
    return {plane.origin * m, plane.normal * m.normalMatrix()};
}

ParamPlane operator*(const ParamPlane& plane, const AffineMatrix& m)
{
    // The axes keep their stretch, so a transformed point keeps its (s, t).
    return {plane.origin * m, plane.normal * m.normalMatrix(), plane.u * m, plane.v * m};
}

Range3d operator*(const Range3d& box, const AffineMatrix& m)
{
    Range3d result;
    for (int i = 0; i < 8 && !box.isEmpty(); ++i)
        result.include(box.corner(i) * m);
    return result;
}

Vector varnDecompose(const AffineMatrix& m)
{
    // Rotation preserves length, so the rows of a scale by (2, 3, 4) followed by a turn still
    // measure 2, 3 and 4.
    return {m.xAxis().length(), m.yAxis().length(), m.zAxis().length()};
}

} // namespace hyLinear
