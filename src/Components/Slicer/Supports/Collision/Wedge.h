// A ramp that stands on the plate and rises along a segment, from nothing at its start.
#pragma once

#include "Slicer/Supports/Collision/ZQuery.h"

namespace zoSLC {

class Wedge final : public ZQuery {
public:
    // The segment starts on the plate.
    Wedge(const hyLinear::ParamLine& segment, double halfWidth);

    void getProjection(hyLinear::ParamPlane& footprint) const override;
    bool intersect(const hyLinear::Point2& xy, float& zMin, float& zMax) const override;

private:
    hyLinear::ParamLine m_axis; // level
    double m_halfWidth;
    double m_rise;
};

} // namespace zoSLC
