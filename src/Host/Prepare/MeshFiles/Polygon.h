// Cuts the polygons of a mesh file into triangles.
#pragma once

#include "Weft/MeshBuilder.h"

namespace zoPRP {

// The polygon has three corners or more, and may be concave. The triangles keep its winding.
void addPolygon(const std::vector<hyLinear::PointFlt>& corners, zoWFT::MeshBuilder& builder);

} // namespace zoPRP
