// The passage between toolpaths and Clipper's integer paths, for code that works on the latter.
#pragma once

#include "Toolpath/Geometry/RegionGeometry.h"

#include <clipper.hpp>

namespace zoTLP {

constexpr float kClipperUnitsPerCm = 8388608; // 2^23

// Rounds to six decimals first.
ClipperLib::cInt toClipperUnits(float coordinate);

inline float fromClipperUnits(ClipperLib::cInt coordinate)
{
    return static_cast<float>(coordinate) * (1 / kClipperUnitsPerCm);
}

// Appends the points, then gives the path negative orientation for a hole and positive otherwise.
void addToolpathToClipperPath(const Toolpath& toolpath, ClipperLib::Path& path);
void addToolpathsToClipperPaths(ToolpathSpan toolpaths, ClipperLib::Paths& paths);
// The corners of a loop as Clipper is given it, none repeated, and the first not again at the end.
ClipperLib::Path distinctCorners(const Toolpath& loop);
// A path that is closed and negatively oriented becomes a hole.
void addClipperPathsToToolpaths(const ClipperLib::Paths& paths, ToolpathGroup& group);

// The loops of offset(), each repeating its first point.
ClipperLib::Paths offsetUncollated(ToolpathSpan loops, double delta, double miterLimit);

// The closed results, each repeating its first point, and then the open ones. When Clipper fails, a
// line on standard output says so and there are none.
ClipperLib::Paths clipUncollated(ToolpathSpan subject, ToolpathSpan clipLoops,
                                 ToolpathClipType type, ToolpathFillType subjectFill,
                                 ToolpathFillType clipFill, bool subjectOpen);

} // namespace zoTLP
