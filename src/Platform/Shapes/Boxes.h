// Bounds of meshes and objects: along the coordinate axes, and along axes of their own.
#pragma once

#include "Keel/Linear/AffineMatrix.h"

namespace hyGeom {

// Not valid until it has been given a point.
struct BoundingBox : hyLinear::Range3d {
    using hyLinear::Range3d::Range3d;
    BoundingBox() = default;
    BoundingBox(const hyLinear::Range3d& range) : hyLinear::Range3d(range) {}

    bool isValid() const { return !isEmpty(); }
    void extend(const hyLinear::Point& point) { include(point); }
    void extend(const hyLinear::Range3d& range) { include(range); }
    const hyLinear::Range3d& asRange3d() const { return *this; }
};

// A box as one corner and the three edges that leave it. Not valid when made by default or from an
// empty range.
struct OrientedBox {
    hyLinear::Point origin;
    hyLinear::Vector edges[3];
    bool valid = false;

    OrientedBox() = default;
    explicit OrientedBox(const hyLinear::Range3d& range) { set(range); }

    void set(const hyLinear::Range3d& range);
    void transform(const hyLinear::AffineMatrix& matrix);

    bool isValid() const { return valid; }
    // Bit i of `index` chooses the far end of edge i.
    hyLinear::Point corner(int index) const;
    hyLinear::Point center() const { return combine(corner(0), corner(7)); }
    hyLinear::Range3d asRange3d() const;
};

} // namespace hyGeom
