#include "Toolpath/Fill/HoneycombFill.h"

#include "Keel/Linear/Scalar.h"
#include "Toolpath/Geometry/Extent.h"
#include "Toolpath/Geometry/PlaneGeometry.h"

using hyLinear::Point2;

namespace zoTLP {
namespace {

constexpr double kWallGap = 0.15; // between the two lines of a level wall, in spacings
constexpr double kUpwards = hyLinear::toRadians(60);
constexpr double kDownwards = hyLinear::toRadians(300);

// Half a hexagon that opens upwards, after a level stretch.
Toolpath computeHoneycombDefGeom(double side)
{
    Point2 point;
    Toolpath wave{Fill::AssignToolpathPoint(point)};
    for (double direction : {0.0, kDownwards, 0.0, kUpwards}) {
        point = polarPoint(point, side, direction);
        wave.push_back(Fill::AssignToolpathPoint(point));
    }
    return wave;
}

// Lies on the first slanted walls of both waves, from where those walls would meet to where they
// would meet the walls of the rows above and below.
Toolpath computeWaveDefGeom(double side)
{
    const double overshoot = 0.5 * kWallGap * side / std::sin(kUpwards);
    const Point2 tip = polarPoint({side, 0}, -overshoot, kDownwards);
    const double leg = side + 2 * overshoot;
    return {Fill::AssignToolpathPoint(polarPoint(tip, leg, kDownwards)),
            Fill::AssignToolpathPoint(tip),
            Fill::AssignToolpathPoint(polarPoint(tip, leg, kUpwards))};
}

// Scales by (sx, sy) and then moves by (dx, dy).
Toolpath mirrored(Toolpath line, double sx, double sy, double dx, double dy)
{
    hyLinear::AffineMatrix2 matrix;
    concatScale(matrix, sx, sy);
    concatTranslation(matrix, dx, dy);
    line.transform(matrix);
    return line;
}

} // namespace

void HoneycombFill::computeDefGeom(hyLinear::Range2d& bounds, ToolpathGroup& pattern, double) const
{
    const double side = getSpacing();
    const Toolpath lowerWave = computeHoneycombDefGeom(side);
    const Toolpath upperWave = mirrored(lowerWave, 1, -1, 0, kWallGap * side);
    const Toolpath leftChevron = computeWaveDefGeom(side);
    const double cellCentre = midPoint(lowerWave.getPoint2D(2), lowerWave.getPoint2D(3)).x;

    // Both kinds of layer must get the same grid. The right chevron's tip lies in the next tile.
    bounds = extentOf(lowerWave);
    bounds.include(extentOf(upperWave));
    bounds.include(extentOf(leftChevron));

    if (m_isOddLayer)
        pattern.addToolpaths({leftChevron, mirrored(leftChevron, -1, 1, 2 * cellCentre, 0)});
    else
        pattern.addToolpaths({lowerWave, upperWave});
}

} // namespace zoTLP
