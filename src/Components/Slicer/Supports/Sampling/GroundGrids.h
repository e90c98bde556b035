// Lattices of points on the plate, where supports might stand. Each covers the footprint of a range
// grown by a margin, row by row, and replaces `out`. A spacing that is not a positive, finite
// number gives no points.
#pragma once

#include "Keel/Linear/Range.h"

#include <vector>

namespace zoSLC {

void sampleGroundRegularGrid(const hyLinear::Range3d& range, double margin, double spacing,
                             std::vector<hyLinear::Point>& out);

// The even rows are shifted by half a spacing.
void sampleGroundHexGrid(const hyLinear::Range3d& range, double margin, double spacing,
                         std::vector<hyLinear::Point>& out);

} // namespace zoSLC
