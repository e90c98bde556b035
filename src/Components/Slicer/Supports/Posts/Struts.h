// Braces long posts sideways.
#pragma once

#include "Slicer/Supports/Collision/ZField.h"
#include "Slicer/Supports/Model/SupportStructureGraph.h"
#include "Slicer/Supports/Posts/SupportStructureControls.h"

namespace zoSLC {

// Adds level struts from the middle of each post's base and from nodes all the way up, each to the
// nearest rod that it can reach. A strut ends in a node of its own, which lies on that rod but is
// not joined to it. The graph is in world coordinates.
void generateHorizontalStruts(SupportStructureGraph& graph,
                              const SupportStructureControls& controls, const ZField& field);

} // namespace zoSLC
