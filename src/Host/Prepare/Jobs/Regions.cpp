/*
 * Walks the contour tree of each slice depth first and flattens it into a list of regions, where a
 * solid inside a hole becomes a region of its own after the one that surrounds it.
 */
#include "Prepare/Jobs/Regions.h"

namespace zoPRP {
namespace {

zoTLP::Toolpath loopOf(const zoSLC::Path& contour, const zoTLP::ToolpathMetadata& metadata)
{
    zoTLP::Toolpath loop;
    loop.metadata = metadata;
    loop.points.reserve(contour.size() + 1);
    loop.points.assign(contour.points().begin(), contour.points().end());
    // Reads the first point, so a contour must not be empty.
    loop.points.push_back(contour.points().front());
    return loop;
}

// `surround` is the root of a slice or a hole: its children are solids.
void addSolids(const zoSLC::PathNode& surround, int layer, std::vector<zoTLP::Region>& regions)
{
    for (const auto& solid : surround.children()) {
        zoTLP::ToolpathMetadata metadata;
        metadata.layer = layer;
        metadata.polygonId = zoTLP::getNextPolygonId();
        metadata.support = solid->path()->support();

        zoTLP::Region& region = regions.emplace_back(loopOf(*solid->path(), metadata));
        region.layer = layer;
        // The outer loop already holds its own copy of the metadata, so only the holes get the
        // mark.
        metadata.hole = true;
        for (const auto& hole : solid->children())
            region.toolpaths.push_back(loopOf(*hole->path(), metadata));
        // A second pass, because the recursion grows `regions` and may move its elements: `region`
        // must not be used from here on.
        for (const auto& hole : solid->children())
            addSolids(*hole, layer, regions);
    }
}

} // namespace

std::vector<zoTLP::Region> regionsOf(const zoSLC::Slicing& slicing)
{
    std::vector<zoTLP::Region> regions;
    for (int layer = 0; layer < slicing.numSlices(); ++layer) {
        if (const zoSLC::PathNode* root = slicing.getSlice(layer))
            addSolids(*root, layer, regions);
    }
    return regions;
}

} // namespace zoPRP
