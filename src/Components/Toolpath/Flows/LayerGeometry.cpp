/*
 * Shared geometry for the layer nodes: growing and combining areas, spacing rings, thinning paths
 * and sorting them by a metadata field. The area operations return new regions and leave their
 * inputs alone, while downsample changes its list in place.
 */
#include "Toolpath/Flows/LayerGeometry.h"

#include <stdexcept>

namespace zoTLP {
namespace {

// With positive filling a point is inside where the winding number is above zero, so overlapping
// loops merge and loops that run the other way cut holes.
std::vector<Region> clipAreas(ToolpathSpan area, ToolpathSpan other, ToolpathClipType type)
{
    return clip(area, other, type, ToolpathFillType::Positive, ToolpathFillType::Positive);
}

} // namespace

std::vector<Region> grow(ToolpathSpan area, double distance)
{
    return offset(area, distance, kLayerMiterLimit);
}

std::vector<Region> unite(ToolpathSpan area, ToolpathSpan other)
{
    return clipAreas(area, other, ToolpathClipType::Union);
}

std::vector<Region> subtract(ToolpathSpan area, ToolpathSpan other)
{
    // Only an empty `area` settles the result; an empty `other` still goes through the clipper,
    // which turns the loops into regions.
    if (area.empty())
        return {};
    return clipAreas(area, other, ToolpathClipType::Difference);
}

std::vector<Region> intersect(ToolpathSpan area, ToolpathSpan other)
{
    if (area.empty() || other.empty())
        return {};
    return clipAreas(area, other, ToolpathClipType::Intersection);
}

std::vector<Region> intersect(const std::vector<ToolpathSpan>& groups)
{
    if (groups.empty())
        return {};
    // A single group comes back unclipped, with all its loops in one region.
    if (groups.size() == 1) {
        Region whole = emptyRegion(groups[0].layer());
        whole.toolpaths.assign(groups[0].begin(), groups[0].end());
        return {std::move(whole)};
    }
    std::vector<Region> shared = intersect(groups[0], groups[1]);
    // Once nothing is shared, the remaining rounds return early from the empty check.
    for (std::size_t i = 2; i < groups.size(); ++i)
        shared = intersect(ToolpathGroup(std::move(shared)), groups[i]);
    return shared;
}

std::vector<double> ringOffsets(std::int64_t count, double first, double further)
{
    // Checked before the cast below, which would turn -1 into an enormous size.
    if (count < 0)
        throw std::length_error("A number of perimeters or skirt loops is negative");
    std::vector<double> offsets(static_cast<std::size_t>(count), further);
    if (count > 0)
        offsets.front() = first;
    return offsets;
}

void downsample(std::vector<Toolpath>& toolpaths, double tolerance)
{
    // A tolerance of zero or less turns thinning off.
    if (tolerance <= 0)
        return;
    for (Toolpath& toolpath : toolpaths)
        toolpath = toolpath.downsample(static_cast<float>(tolerance));
}

// Takes the list by value so that the toolpaths can be moved out. Within each key they keep their
// order.
std::map<std::int32_t, std::vector<Toolpath>> splitBy(std::vector<Toolpath> toolpaths,
                                                      std::int32_t ToolpathMetadata::*field)
{
    std::map<std::int32_t, std::vector<Toolpath>> lists;
    for (Toolpath& toolpath : toolpaths)
        lists[toolpath.metadata.*field].push_back(std::move(toolpath));
    return lists;
}

Region emptyRegion(std::int32_t layer)
{
    Region region;
    region.layer = layer;
    return region;
}

ToolpathGroup emptyGroup(std::int32_t layer)
{
    return ToolpathGroup(emptyRegion(layer));
}

} // namespace zoTLP
