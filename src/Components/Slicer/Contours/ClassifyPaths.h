// Turns the raw paths of one slice into its contour tree.
#pragma once

#include "Slicer/PathNode.h"

namespace zoSLC {

// Counter-clockwise paths are solid and are united; a clockwise one is a hole in all solids that
// are larger than it. Solids too small to print are grown, and holes that small are dropped.
//
// A path that comes through unchanged is placed in the tree itself, with its closed and ccw flags
// rewritten. The result is null when no solid remains. Coordinates beyond Clipper's range throw.
hy::Reference<PathNode> classifyPaths(const PathList& paths);

} // namespace zoSLC
