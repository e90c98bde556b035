// The vertices at which a print would start in mid-air.
#pragma once

#include "Slicer/Supports/Overhangs/PlacedSurface.h"

namespace zoSLC {

// The vertices, by rising id, that are lower than all their neighbours and point down out of the
// solid, unlike the bottom of a pit. Those that touch the plane are among them.
std::vector<zoWFT::VertexID> findVertexMinima(const PlacedSurface& surface,
                                              const hyLinear::Normal& up,
                                              const hyLinear::Plane& plane);

} // namespace zoSLC
