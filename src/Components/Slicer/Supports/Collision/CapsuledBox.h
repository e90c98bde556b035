// A flat bar along a segment, with a sphere at each end: the shape of a strut.
#pragma once

#include "Keel/Linear/AffineMatrix.h"
#include "Slicer/Supports/Collision/ZQuery.h"

namespace zoSLC {

class CapsuledBox final : public ZQuery {
public:
    // `halfWidth` is also the radius of the spheres. A vertical box meets nothing.
    CapsuledBox(const hyLinear::ParamLine& segment, double halfWidth, double height);

    void getProjection(hyLinear::ParamPlane& footprint) const override;
    bool intersect(const hyLinear::Point2& xy, float& zMin, float& zMax) const override;

private:
    hyLinear::ParamLine m_axis; // upward
    double m_halfWidth;
    double m_height;
    double m_length;
    hyLinear::AffineMatrix m_toLocal; // rigid; lays the axis along x from the origin
};

} // namespace zoSLC
