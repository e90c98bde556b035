#include "Slicer/Supports/Collision/CapsuledBox.h"

#include "Shapes/Spatial/Solids.h"

namespace zoSLC {
namespace {

using namespace hyLinear;

// Where a line is between two parallel planes. One that runs along them gives infinities, and NaN
// when it lies in one of them.
Range1d slabCrossing(double origin, double direction, double halfThickness)
{
    const double near = std::signbit(direction) ? halfThickness : -halfThickness;
    return {(near - origin) / direction, (-near - origin) / direction};
}

} // namespace

CapsuledBox::CapsuledBox(const ParamLine& segment, double halfWidth, double height)
    : m_axis(upward(segment)), m_halfWidth(halfWidth), m_height(height), m_length(segment.length())
{
    m_toLocal.rotate(m_axis.direction, Normal::unitX).translate(-Vector(m_axis.origin));
}

void CapsuledBox::getProjection(ParamPlane& footprint) const
{
    footprint = segmentFootprint(m_axis, m_halfWidth);
}

bool CapsuledBox::intersect(const Point2& xy, float& zMin, float& zMax) const
{
    // The line starts on the plate and the transform is rigid, so its parameters are heights.
    const Line line(Point(xy) * m_toLocal, Normal::fromUnit(m_toLocal.zAxis()));
    if (isParallel(line.direction, Vector::unitX, epsilonTol))
        return false;

    const Range1d inY = slabCrossing(line.origin.y, line.direction.y, m_halfWidth);
    const Range1d inZ = slabCrossing(line.origin.z, line.direction.z, m_height / 2);
    if (inY.min > inZ.max || inZ.min > inY.max)
        return false;

    const double entry = std::fmax(inY.min, inZ.min);
    const double exit = std::fmin(inY.max, inZ.max);
    const Range1d alongBar(0, m_length);
    Range1d inside;
    if (alongBar.contains(line.eval(entry).x))
        inside.min = entry;
    if (alongBar.contains(line.eval(exit).x))
        inside.max = exit;

    if (inside.isEmpty()) {
        for (double end : {0.0, m_length}) {
            if (const auto inSphere = hyGeom::lineSphereIntersect(line, {end, 0, 0}, m_halfWidth))
                inside.include(*inSphere);
        }
    }
    if (inside.max <= inside.min)
        return false;
    zMin = float(inside.min);
    zMax = float(inside.max);
    return true;
}

} // namespace zoSLC
