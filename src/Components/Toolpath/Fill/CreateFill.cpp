/*
 * Fills one region and stamps the lines with its metadata. It calls makeFill itself, so the grid
 * lies on the bed bounds even where PatternFill::generate would switch to the boundary's extent.
 */
#include "Toolpath/Fill/CreateFill.h"

#include "Toolpath/Fill/PatternFill.h"
#include "Toolpath/Geometry/RegionGeometry.h"

namespace zoTLP {

ToolpathGroup createFill(const FillSettings& settings, const Region& region, float angle, int layer)
{
    if (settings.pattern == PatternFillType::Honeycomb)
        angle = settings.angles.at(0);

    ToolpathGroup lines;
    PatternFill(settings.pattern, settings.spacing, angle)
        .makeFill(layer)
        ->generate(lines, region, settings.bedBounds.getRange2d());

    // Comes before markAsFill, which overwrites some of the inherited fields.
    inheritMetadata(lines, region);
    for (Toolpath& line : lines)
        markAsFill(line, settings.sparse ? FillType::Sparse : FillType::Solid);
    return lines;
}

void markAsFill(Toolpath& line, FillType type)
{
    line.metadata.fillType = type;
    line.metadata.regionType = RegionType::None;
    line.metadata.perimeterIndex = kNoPerimeter;
}

} // namespace zoTLP
