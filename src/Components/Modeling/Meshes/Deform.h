// Free-form deformation by a lattice of eight control points.
#pragma once

#include "Shapes/Mesh/CompactMesh.h"

namespace hyModeling {

// Moves the box's corner (i, j, k) to lattice[i + 2j + 4k] and every vertex trilinearly with them,
// also outside the box. Along an axis on which the box is flat, only the low corners count.
void meshDeformFFD(hyGeom::CompactMesh* mesh, const hyGeom::BoundingBox& box,
                   const hyLinear::Point* lattice);
// Over the mesh's own bounding box.
void meshDeformFFD(hyGeom::CompactMesh* mesh, const hyLinear::Point* lattice);

} // namespace hyModeling
