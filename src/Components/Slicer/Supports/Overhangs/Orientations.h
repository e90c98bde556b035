// Which way up a model is best printed.
#pragma once

#include "Keel/Linear/AffineMatrix.h"
#include "Shapes/Topo/TopoMesh.h"
#include "Slicer/Supports/Overhangs/OverhangControls.h"
#include "Weft/Mesh.h"

namespace zoSLC {

// Replaces `out` by up directions, the one with the least overhang first: the axes, the diagonals,
// those that lay a large face of the hull on the plate, and `sphereCount` more from all around.
// +z and the large faces are favoured. A direction that comes up twice is listed twice.
//
// The faces' directions are taken without the placement. The hull may be null.
void sampleOrientationOverhangs(const zoWFT::Mesh* mesh, const hyGeom::TopoMesh* hull,
                                const std::vector<hyLinear::NormalFlt>& triangleNormals,
                                const hyLinear::AffineMatrix& placement,
                                const OverhangControls& controls, int sphereCount,
                                std::vector<hyLinear::Normal>& out);

// How far the vertices reach along an axis through the origin, and their diameter across it.
void extentOnAxis(const hyGeom::TopoMesh* topo, const hyLinear::Normal& axis,
                  hyLinear::Range1d& extent, double& width);

} // namespace zoSLC
