/*
 * Finds where the vertical line over a point runs through a round rod, by carrying that line into
 * a frame in which the rod stands upright on the origin. The constructor builds the frame once,
 * and each height query reuses it.
 */
#include "Slicer/Supports/Collision/CappedCylinder.h"

#include "Shapes/Spatial/Solids.h"

namespace zoSLC {

using namespace hyLinear;

CappedCylinder::CappedCylinder(const ParamLine& segment, double radius, bool capped)
    : m_axis(upward(segment)), m_radius(radius), m_length(segment.length()), m_capped(capped)
{
    // The axis has to start at the local origin, since the solids are measured from there up to
    // `m_length`.
    m_toLocal.rotate(m_axis.direction, Normal::unitZ).translate(-Vector(m_axis.origin));
}

void CappedCylinder::getProjection(ParamPlane& footprint) const
{
    footprint = segmentFootprint(m_axis, m_radius);
}

bool CappedCylinder::intersect(const Point2& xy, float& zMin, float& zMax) const
{
    // The line starts on the plate and the transform is rigid, so its parameters are heights.
    const Line line(Point(xy) * m_toLocal, Normal::fromUnit(m_toLocal.zAxis()));
    const auto inside = m_capped ? hyGeom::lineCappedCylinderIntersect(line, 2, m_radius, m_length)
                                 : hyGeom::lineCapsuleIntersect(line, m_radius, m_length);
    if (!inside)
        return false;
    zMin = float(inside->min);
    zMax = float(inside->max);
    return true;
}

} // namespace zoSLC
