// Straightens the lower ends of finished posts.
#pragma once

#include "Slicer/Supports/Collision/ZField.h"
#include "Slicer/Supports/Model/SupportStructureGraph.h"
#include "Slicer/Supports/Posts/SupportStructureControls.h"

namespace zoSLC {

// Where a post runs from its last junction to its foot at a slant, that strand becomes a vertical
// post on the plate. If the model is in the way, a post on the model drops straight onto it, and
// one on the plate becomes a dogleg; failing that too, it stays. No clearance is kept.
//
// The graph is in mesh coordinates, the field in world coordinates.
void adjustGraph(SupportStructureGraph& graph, const SupportStructureControls& controls,
                 const zoWFT::Mesh& mesh, const zoWFT::Partition& partition,
                 const hyLinear::AffineMatrix& transform, const ZField& field);

} // namespace zoSLC
