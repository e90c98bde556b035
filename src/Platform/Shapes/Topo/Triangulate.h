// Delaunay triangulation of points in the plane.
#pragma once

#include "Shapes/Mesh/MeshSequence.h"

namespace hyGeom::Tess2dConstrainedTriangulate {

// Counter-clockwise triangles that cover the hull of the sites; of coinciding sites one is used.
// For each i, the sites first[i] and second[i] are joined by an edge, and the triangulation is
// Delaunay as far as those edges allow. Empty when the sites lie on one line, when the lists differ
// in length, or when a required edge cannot be made because it crosses a site or another one.
std::vector<MeshTriangle> triangulate(const std::vector<hyLinear::Point2>& sites,
                                      const std::vector<int>& first = {},
                                      const std::vector<int>& second = {});

} // namespace hyGeom::Tess2dConstrainedTriangulate
