// Sorts loose loops into regions, by finding the outer loop that each hole belongs to.
#pragma once

#include "Toolpath/Geometry/ClipperPaths.h"

namespace zoTLP {

enum class LoopSource {
    Unknown, // a hole may cross an outer loop, or lie in none
    Clipper, // closed results of one operation: none cross, and every hole has its outer loop
};

// `paths` are the group's toolpaths in Clipper's units.
std::vector<Region> collate(ToolpathGroup group, const ClipperLib::Paths& paths, LoopSource source);

} // namespace zoTLP
