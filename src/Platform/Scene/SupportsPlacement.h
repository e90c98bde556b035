// What a new placement of a mesh does to its supports. One rule holds on every road that places a
// mesh, and is applied as each step of the history closes, when the mesh stands where it will.
// Supports that no longer stand on the plate, their feet and columns at z = 0, are dropped, and so
// are those of a model turned about a horizontal axis. Of the others,
//  - those of a model moved across the plate or turned about the vertical are kept as they are;
//  - those of a model scaled, or stretched in any way that keeps the vertical, are made again from
//    their graph for the new placement: their radii stay the printer's rather than shrinking or
//    growing with the model, and they still reach the part. The columns go with the model.
#pragma once

#include "Scene/Object.h"
#include "Scene/PrintSetup.h"
#include "Scene/Supports.h"

namespace zoDMD {

// The trees or posts of the graph (which may be null) for the mesh at this placement, in its own
// coordinates, with the columns (which may be null) after them. Null when neither gives anything,
// and for a setup without support settings.
hy::Reference<hyGeom::CompactMesh> supportMeshFor(const PrintSetup& setup,
                                                  const hyLinear::AffineMatrix& placement,
                                                  const zoSLC::SupportStructureGraph* graph,
                                                  const hyGeom::CompactMesh* columns);

// The columns added after the trees or posts, which the caller owns; a mesh of the columns alone
// when there are none.
hy::Reference<hyGeom::CompactMesh> withColumns(hy::Reference<hyGeom::CompactMesh> trees,
                                               const hyGeom::CompactMesh& columns);

// Brings the mesh object's supports to its present placement by the rule above.
void settleSupports(Object& object);

} // namespace zoDMD
