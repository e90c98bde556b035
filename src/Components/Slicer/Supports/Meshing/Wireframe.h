// A light preview of supports that are not meshed yet.
#pragma once

#include "Keel/Linear/AffineMatrix.h"
#include "Shapes/Mesh/CompactMesh.h"

namespace zoSLC {

class SupportStructureGraph;

// A line strip for every arc, then a level circle of the rod's radius at each one's lower end. The
// points stay in the graph's coordinates; the radii are divided by the transform's x scale, so that
// they are true once the drawing is placed. Null for a graph without arcs.
hy::Reference<hyGeom::CompactMesh> constructWireframe(const SupportStructureGraph& graph,
                                                      const hyLinear::AffineMatrix& transform);

} // namespace zoSLC
