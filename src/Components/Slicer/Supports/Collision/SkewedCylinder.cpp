/*
 * Intersects lines with a stack of level discs in two ways. The class works in plan and turns a
 * chord through the disc into a stretch of the axis; the free function shears the stack upright
 * and uses the plain cylinder test.
 */
#include "Slicer/Supports/Collision/SkewedCylinder.h"

#include "Keel/Linear/AffineMatrix.h"
#include "Shapes/Spatial/Solids.h"

#include <algorithm>

namespace zoSLC {

using namespace hyLinear;

SkewedCylinder::SkewedCylinder(const ParamLine& segment, double radius)
    : m_axis(upward(segment)), m_radius(radius),
      m_footprint(Point2(m_axis.origin), Vector2(m_axis.direction))
{
    const double horizontalLength = m_footprint.length();
    m_inverseHorizontalLength = horizontalLength > 0 ? 1 / horizontalLength : 0;
}

void SkewedCylinder::getProjection(ParamPlane& footprint) const
{
    footprint = segmentFootprint(m_axis, m_radius);
}

bool SkewedCylinder::intersect(const Point2& xy, float& zMin, float& zMax) const
{
    const double radius2 = m_radius * m_radius;
    const double t = m_footprint.projectParam(xy);
    if (distance2(xy, m_footprint.eval(std::clamp(t, 0.0, 1.0))) >= radius2)
        return false;

    zMin = float(m_axis.origin.z);
    zMax = float(m_axis.end().z);
    if (m_inverseHorizontalLength > 0) {
        // The discs from t - reach to t + reach cover the point.
        const double halfChord2 = std::max(0.0, radius2 - distance2(xy, m_footprint.eval(t)));
        // Turns a plan distance into axis parameters. With radius 5, an axis from (0, 0, 0) to
        // (10, 0, 20) and the point (5, 3), t is 0.5, the half chord 4 and the reach 0.4, so the
        // heights run from 2 to 18.
        const double reach = std::sqrt(halfChord2) * m_inverseHorizontalLength;
        zMin = std::max(zMin, float(m_axis.eval(t - reach).z));
        zMax = std::min(zMax, float(m_axis.eval(t + reach).z));
    }
    return true;
}

bool intersectLineSkewedCylinder(const ParamLine& segment, double radius, const Line& line,
                                 double& t0, double& t1)
{
    if (segment.length() < epsilonTol)
        return false;

    const ParamLine axis = upward(segment);
    const double height = axis.direction.z;
    // Rises by 1 per unit of height, so the shear keeps heights and leaves the discs level. A
    // level axis would divide by zero and gets no lean.
    const Vector lean = height < epsilonTol ? Vector::unitZ : axis.direction / height;
    const AffineMatrix shear(Vector::unitX, Vector::unitY, lean, Vector(axis.origin));

    const Line upright = line * shear.inverse();
    const auto inside = hyGeom::lineCappedCylinderIntersect(upright, 2, radius, height);
    if (!inside)
        return false;
    // The shear changes lengths, so parameters on the upright line do not fit `line`; the points
    // are carried back and measured there.
    t0 = projectParam(upright.eval(inside->min) * shear, line);
    t1 = projectParam(upright.eval(inside->max) * shear, line);
    return true;
}

} // namespace zoSLC
