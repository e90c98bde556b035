// Points spread evenly over some faces of a mesh.
#pragma once

#include "Keel/Linear/AffineMatrix.h"
#include "Weft/Coord.h"

namespace zoSLC {

// Replaces `out` with points that lie at least `spacing` apart once placed, as dense as the faces
// are large when seen from above. `range` only sizes the neighbour search. The same input gives the
// same points; a spacing that is not a positive, finite number gives none.
void sampleMeshFaceSet(const zoWFT::Mesh* mesh, const hyLinear::AffineMatrixFlt& placement,
                       const hyLinear::Range3d& range, const std::vector<zoWFT::FaceID>& faces,
                       double spacing, std::vector<zoWFT::Coord>& out);

} // namespace zoSLC
