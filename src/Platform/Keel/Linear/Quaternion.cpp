/*
 * Converts an orthonormal frame to a unit quaternion and back to a matrix. `setFrame` builds an
 * unscaled quaternion and leaves the scaling to `normalize`; `toMatrix` does not normalize, so it
 * needs unit length beforehand.
 */
#include "Keel/Linear/Quaternion.h"

namespace hyLinear {

// A half turn about x has the diagonal 1, -1, -1 with sum -1, so the second case gives (4, 0, 0,
// 0), scaled to (1, 0, 0, 0).
Quaternion& Quaternion::setFrame(const Vector& a, const Vector& b, const Vector& c)
{
    // Each case is the quaternion times one of its own components; a large one keeps precision.
    if (a.x + b.y + c.z > 0)
        *this = {b.z - c.y, c.x - a.z, a.y - b.x, 1 + a.x + b.y + c.z};
    else if (a.x >= b.y && a.x >= c.z)
        *this = {1 + a.x - b.y - c.z, a.y + b.x, c.x + a.z, b.z - c.y};
    else if (b.y >= c.z)
        *this = {a.y + b.x, 1 - a.x + b.y - c.z, b.z + c.y, c.x - a.z};
    else
        *this = {c.x + a.z, b.z + c.y, 1 - a.x - b.y + c.z, a.y - b.x};
    return normalize();
}

Quaternion& Quaternion::normalize()
{
    const double size = std::sqrt(x * x + y * y + z * z + w * w);
    // A zero or NaN length gives the identity.
    return *this = size > 0 ? Quaternion{x / size, y / size, z / size, w / size} : Quaternion{};
}

AffineMatrix Quaternion::toMatrix() const
{
    const Vector axis(x, y, z);
    const auto turn = [&](const Vector& v) { return v + 2 * cross(axis, cross(axis, v) + w * v); };
    return {turn(Vector::unitX), turn(Vector::unitY), turn(Vector::unitZ), Vector::zero};
}

} // namespace hyLinear
