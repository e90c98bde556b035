/*
 * Treats the ramp in plan: the position along the level axis gives the height of its top, and its
 * underside is the plate.
 */
#include "Slicer/Supports/Collision/Wedge.h"

namespace zoSLC {

using namespace hyLinear;

Wedge::Wedge(const ParamLine& segment, double halfWidth)
    : m_axis(segment.origin, Vector(segment.direction.x, segment.direction.y, 0)),
      m_halfWidth(halfWidth), m_rise(segment.direction.z)
{}

void Wedge::getProjection(ParamPlane& footprint) const
{
    const Vector across = m_halfWidth * Normal(cross(m_axis.direction, Vector::unitZ));
    footprint = ParamPlane(m_axis.origin - across, m_axis.direction, 2 * across);
}

bool Wedge::intersect(const Point2& xy, float& zMin, float& zMax) const
{
    // Has height 0, as the axis must, or the distance below would count a height difference as
    // width.
    const Point onPlate(xy);
    const double t = m_axis.projectParam(onPlate);
    if (t < 0 || t > 1 || distance(onPlate, m_axis.eval(t)) > m_halfWidth)
        return false;
    zMin = 0;
    zMax = float(t * m_rise);
    return true;
}

} // namespace zoSLC
