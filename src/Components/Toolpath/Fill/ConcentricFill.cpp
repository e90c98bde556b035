#include "Toolpath/Fill/ConcentricFill.h"

#include "Toolpath/Geometry/Extent.h"
#include "Toolpath/Geometry/RegionGeometry.h"

namespace zoTLP {
namespace {

constexpr double kInsetStep = 0.66667; // in spacings
constexpr double kMiterLimit = 999;
// A loop whose sides are closer than this has all but collapsed: its bead would run out and back
// over itself, so it is left out.
constexpr double kMinLoopWidth = 0.005; // cm

double signedArea(const Toolpath& loop)
{
    double twice = 0;
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++)
        twice += double(loop[j].x) * loop[i].y - double(loop[i].x) * loop[j].y;
    return twice / 2;
}

// The mean distance between its sides, taken as twice its area over the length of its loops.
bool isCollapsed(const Region& region)
{
    double area = 0, length = 0;
    for (const Toolpath& loop : region.toolpaths) {
        if (loop.size() < 3)
            continue;
        area += signedArea(loop);
        length += loop.calculateLength() + ToolpathPoint::distance2D(loop[0], loop.getLastPoint());
    }
    return 2 * std::abs(area) < kMinLoopWidth * length;
}

void addUnlessCollapsed(Region& region, ToolpathGroup& out)
{
    if (!isCollapsed(region))
        out.addToolpaths(std::move(region.toolpaths));
}

void createInfillShells(ToolpathSpan boundary, float step, size_t count, ToolpathGroup& out)
{
    const std::vector<double> offsets(count, step);
    ToolpathGroup loops(std::vector<Toolpath>(boundary.begin(), boundary.end()));
    for (Region& region : collatePolysWithClipper(std::move(loops))) {
        std::vector<Region> insets = offsetMult(region, offsets, kMiterLimit);
        addUnlessCollapsed(region, out);
        for (Region& inset : insets)
            addUnlessCollapsed(inset, out);
    }
}

} // namespace

void ConcentricFill::generate(ToolpathGroup& out, ToolpathSpan boundary,
                              const hyLinear::Range2d&) const
{
    if (!hasUsableSpacing())
        return;
    const hyLinear::Vector2 size = extentOf(boundary).size();
    const double step = getSpacing() * kInsetStep;
    const size_t count = static_cast<size_t>(std::max(size.x, size.y) / step) + 1;
    createInfillShells(boundary, static_cast<float>(-step), count, out);
}

} // namespace zoTLP
