// The Minkowski sum of segments that start at the origin. The work doubles with each generator, and
// more than 30 are refused.
#pragma once

#include "Shapes/Mesh/CompactMesh.h"
#include "Shapes/Topo/TopoMesh.h"

namespace hyModeling {

// Replaces the mesh by a fan of triangles around the centre, which is the last vertex, with the
// outline as a line strip. False, with the mesh untouched, unless the generators span the plane.
bool createZonogon(const std::vector<hyLinear::Vector2>& generators, hyGeom::CompactMesh& mesh);

// Null unless the generators span space.
hy::Reference<hyGeom::TopoMesh> createZonohedron(const std::vector<hyLinear::Vector>& generators);

} // namespace hyModeling
