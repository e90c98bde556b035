// The library's one doorway to Qhull. Each call has a state of its own, so any thread may call.
#pragma once

#include "Keel/Linear/Vector.h"

#include <string>
#include <vector>

namespace hyGeom {

struct QhullFacet {
    std::vector<int> points; // Indices into the input, in no particular order.
    hyLinear::Vector normal; // Outward.
};

// The facets of the hull of points in space (`dimension` 3), or with the option "d" the Delaunay
// regions of points in the plane (2). Empty when Qhull fails or a coordinate is not finite.
std::vector<QhullFacet> qhullFacets(std::vector<double> coordinates, int dimension,
                                    const std::string& options);

} // namespace hyGeom
