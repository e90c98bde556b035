// How much support a mesh would need in a placement, without finding its regions. `faceNormals`
// are in mesh coordinates, by triangle index. Safe on several threads at once.
#pragma once

#include "Keel/Linear/AffineMatrix.h"
#include "Shapes/Topo/TopoMesh.h"
#include "Slicer/Supports/Overhangs/OverhangControls.h"
#include "Weft/Mesh.h"

namespace zoSLC {

// The area of the shadows that the overhanging triangles cast along the controls' up direction.
double computeOverhangArea(const zoWFT::Mesh* mesh, const hyLinear::AffineMatrixFlt& transform,
                           const std::vector<hyLinear::NormalFlt>& faceNormals,
                           const OverhangControls& controls);

// The shadows of all triangles that face down at all, each weighted by the logarithm of its height
// over the part's lowest point. That is looked for among the vertices of `hull` (in mesh
// coordinates), or among the mesh's own when the hull is null or empty.
double computeOverhangVolume(const zoWFT::Mesh* mesh, const hyLinear::AffineMatrixFlt& transform,
                             const hyGeom::TopoMesh* hull,
                             const std::vector<hyLinear::NormalFlt>& faceNormals,
                             const OverhangControls& controls);

} // namespace zoSLC
