// Whether an area keeps its shape when it is shrunk, told without shrinking it.
//
// Shrinking an area and growing the result back by the same distance, with mitred corners, gives
// the area again where the shrink moves every edge in by that distance and keeps everything apart.
// Where it does not, the area has parts too thin for the distance, or corners too sharp to mitre.
#pragma once

#include "Toolpath/Model/ToolpathSpan.h"

namespace zoTLP {

// True if shrinking the area that the loops enclose by `distance`, as `offset` does with
// `miterLimit`, moves each edge in by that distance, keeps its direction and keeps every corner
// mitred, and leaves all the edges that do not meet at least a rounding margin apart, with no edge
// on its way in meeting another, moved or not. Then growing the result back leaves out no more of
// the area than crumbs of rounding. In doubt the answer is no.
bool shrinkKeepsShape(ToolpathSpan loops, double distance, double miterLimit);

// When the area keeps its shape, how far (in cm) the shrink moves the corners that move furthest:
// every point of the area lies within that of the shrunk area, and the shrunk area lies `distance`
// inside the outline but for a margin far below 0.001 mm. Infinity when it does not keep its shape.
double shrinkReach(ToolpathSpan loops, double distance, double miterLimit);

// True if shrinking the area by `distance` and growing the result back, as `offset` does with
// `miterLimit`, leaves out no more of the area than crumbs of rounding and pieces thinner than
// `width`, as thick as a strip of their area and perimeter. As where the area keeps its shape, but
// for short runs of edges that the shrink turns round, as on a bumpy curve: each leaves out a
// sliver beside it at most. In doubt the answer is no.
bool shrinkLeavesOnlyCrumbs(ToolpathSpan loops, double distance, double miterLimit, double width);

} // namespace zoTLP
