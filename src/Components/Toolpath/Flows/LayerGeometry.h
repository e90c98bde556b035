// The area arithmetic of the layer stages: the region geometry with the one miter limit and the one
// fill rule that they all use, and a few helpers on lists of regions.
#pragma once

#include "Toolpath/Geometry/RegionGeometry.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <vector>

namespace zoTLP {

constexpr double kLayerMiterLimit = 3.0;

// A negative distance shrinks.
std::vector<Region> grow(ToolpathSpan area, double distance);
std::vector<Region> unite(ToolpathSpan area, ToolpathSpan other = {});
std::vector<Region> subtract(ToolpathSpan area, ToolpathSpan other);
std::vector<Region> intersect(ToolpathSpan area, ToolpathSpan other);
// The area that all the groups share; none for no group.
std::vector<Region> intersect(const std::vector<ToolpathSpan>& groups);

// The steps from an outline to each of `count` rings: `first`, then `further` again and again.
// Throws std::length_error for a negative count.
std::vector<double> ringOffsets(std::int64_t count, double first, double further);

void downsample(std::vector<Toolpath>& toolpaths, double tolerance);

template <class T>
void append(std::vector<T>& list, std::vector<T> more)
{
    std::move(more.begin(), more.end(), std::back_inserter(list));
}

// Sets one metadata field on every toolpath.
template <class Field>
void setAll(std::vector<Toolpath>& toolpaths, Field ToolpathMetadata::*field, Field value)
{
    for (Toolpath& toolpath : toolpaths)
        toolpath.metadata.*field = value;
}

// The toolpaths sorted by one metadata field, each list in the order given.
std::map<std::int32_t, std::vector<Toolpath>> splitBy(std::vector<Toolpath> toolpaths,
                                                      std::int32_t ToolpathMetadata::*field);

// The regions with only the toolpaths that are accepted; a region left empty is dropped.
template <class Predicate>
std::vector<Region> filterToolpaths(std::vector<Region> regions, Predicate accepts)
{
    std::vector<Region> kept;
    for (Region& region : regions) {
        auto& paths = region.toolpaths;
        paths.erase(std::remove_if(paths.begin(), paths.end(), std::not_fn(accepts)), paths.end());
        if (!paths.empty())
            kept.push_back(std::move(region));
    }
    return kept;
}

// A layer without content still needs an item, or its stream would end there.
Region emptyRegion(std::int32_t layer);
ToolpathGroup emptyGroup(std::int32_t layer);

} // namespace zoTLP
