// A rotation as a quaternion. Passing a frame through one makes it exactly orthonormal again.
#pragma once

#include "Keel/Linear/AffineMatrix.h"

namespace hyLinear {

struct Quaternion {
    double x = 0, y = 0, z = 0, w = 1;

    // The rotation that takes the coordinate axes to the given right-handed unit axes.
    Quaternion& setFrame(const Vector& xAxis, const Vector& yAxis, const Vector& zAxis);
    Quaternion& normalize();
    AffineMatrix toMatrix() const;
};

} // namespace hyLinear
