// Convex hulls, in the plane and in space.
#pragma once

#include "Shapes/Topo/TopoMesh.h"

namespace hyGeom {

// The indices of the hull's corners, counter-clockwise. Empty when the points lie on one line.
std::vector<int> convexHull2d(const std::vector<hyLinear::Point2>& points);

// The largest distance between two of the points.
double diameter(const std::vector<hyLinear::Point2>& points);

// The hull with outward faces and its twins linked. Faces that are coplanar within single precision
// are one polygon, so a cube has six. Null when the points lie in one plane or one is not finite.
hy::Reference<TopoMesh> convexHull3d(const std::vector<hyLinear::PointFlt>& points);

} // namespace hyGeom
