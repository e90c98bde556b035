/*
 * Lays the repeating tile of a straight-line fill as horizontal lines stacked upward from y = 0.
 */
#include "Toolpath/Fill/RectilinearFill.h"

#include "Toolpath/Geometry/Extent.h"

namespace zoTLP {
namespace {

constexpr int kLinesPerTile = 4;

} // namespace

void RectilinearFill::computeDefGeom(hyLinear::Range2d& bounds, ToolpathGroup& pattern,
                                     double width) const
{
    for (int line = 0; line < kLinesPerTile; ++line) {
        // A spacing of 0.5 puts the lines at 0, 0.5, 1 and 1.5.
        const float y = static_cast<float>(line) * getSpacing();
        pattern.push_back(Toolpath{{0, y}, {static_cast<float>(width), y}});
    }
    bounds = extentOf(pattern);
}

} // namespace zoTLP
