#include "Toolpath/Fill/ConcentricFill.h"

#include "Toolpath/Geometry/Extent.h"
#include "Toolpath/Geometry/RegionGeometry.h"

namespace zoTLP {
namespace {

constexpr double kInsetStep = 0.66667; // in spacings
constexpr double kMiterLimit = 999;

void createInfillShells(ToolpathSpan boundary, float step, size_t count, ToolpathGroup& out)
{
    const std::vector<double> offsets(count, step);
    ToolpathGroup loops(std::vector<Toolpath>(boundary.begin(), boundary.end()));
    for (Region& region : collatePolysWithClipper(std::move(loops))) {
        std::vector<Region> insets = offsetMult(region, offsets, kMiterLimit);
        out.addToolpaths(std::move(region.toolpaths));
        out.addToolpaths(ToolpathGroup(std::move(insets)));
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
