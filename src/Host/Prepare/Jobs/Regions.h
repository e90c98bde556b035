// Turns a slicing into what the toolpath generator reads.
#pragma once

#include "Slicer/Slicing.h"
#include "Toolpath/Model/Region.h"

namespace zoPRP {

// One region for each outer contour or island, with its direct holes, in ascending layers. Every
// loop repeats its first point, and the loops of a region share a fresh polygon id.
std::vector<zoTLP::Region> regionsOf(const zoSLC::Slicing& slicing);

} // namespace zoPRP
