// Chains the segments that one cut leaves on a mesh into curves.
#pragma once

#include "Weft/Coord.h"

namespace zoWFT {

// Joins segments head to tail, keeping their direction. Two ends meet when they are the same
// vertex, or lie on the same edge with exactly the same weights; there is no tolerance.
//
// A mesh edge that both of its triangles give counts once when they give it in the same direction,
// and not at all in opposite ones. Where a face lies in the cut, the outlines below and above it
// may share a stretch; both come out closed. What cannot be closed becomes open curves.
//
// The same segments in the same order give the same curves. Safe on several threads at once.
std::vector<hy::Reference<Curve>> mergeSegments(const Mesh* mesh,
                                                const std::vector<Segment>& segments);

} // namespace zoWFT
