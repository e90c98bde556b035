// The lowest creases of a mesh, such as the bottom of a keel. They need support along their length
// even where neither of their triangles is an overhang.
#pragma once

#include "Slicer/Supports/Overhangs/OverhangControls.h"
#include "Slicer/Supports/Overhangs/PlacedSurface.h"
#include "Weft/EdgeChain.h"

namespace zoSLC {

// Every such edge is in one chain, also where it rests on the plate. Chains run along hard edges
// and end at forks. `faceNormals` are in world coordinates, by triangle index.
std::vector<hy::Reference<zoWFT::EdgeChain>>
findEdgeMinima(const PlacedSurface& surface, const std::vector<hyLinear::NormalFlt>& faceNormals,
               const OverhangControls& controls);

} // namespace zoSLC
