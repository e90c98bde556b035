// A rod as it is printed: a stack of horizontal discs whose centres follow a segment.
#pragma once

#include "Slicer/Supports/Collision/ZQuery.h"

namespace zoSLC {

class SkewedCylinder final : public ZQuery {
public:
    SkewedCylinder(const hyLinear::ParamLine& segment, double radius);

    void getProjection(hyLinear::ParamPlane& footprint) const override;
    bool intersect(const hyLinear::Point2& xy, float& zMin, float& zMax) const override;
    // Never reports a hit.
    bool intersectAnalytically(const hyLinear::Point2&, float&, float&) const { return false; }

private:
    hyLinear::ParamLine m_axis; // upward
    double m_radius;
    hyLinear::ParamLine2 m_footprint; // the axis seen from above
    double m_inverseHorizontalLength; // 0 for a vertical axis
};

// The parameters at which any line enters and leaves the skewed cylinder of a segment.
bool intersectLineSkewedCylinder(const hyLinear::ParamLine& segment, double radius,
                                 const hyLinear::Line& line, double& t0, double& t1);

} // namespace zoSLC
