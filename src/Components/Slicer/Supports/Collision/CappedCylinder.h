// A round rod: everything within a radius of a segment.
#pragma once

#include "Keel/Linear/AffineMatrix.h"
#include "Slicer/Supports/Collision/ZQuery.h"

namespace zoSLC {

class CappedCylinder final : public ZQuery {
public:
    // The ends are flat when `capped`, else half spheres.
    CappedCylinder(const hyLinear::ParamLine& segment, double radius, bool capped);

    void getProjection(hyLinear::ParamPlane& footprint) const override;
    bool intersect(const hyLinear::Point2& xy, float& zMin, float& zMax) const override;

private:
    hyLinear::ParamLine m_axis; // upward
    double m_radius;
    double m_length;
    bool m_capped;
    hyLinear::AffineMatrix m_toLocal; // rigid; lays the axis along z from the origin
};

} // namespace zoSLC
