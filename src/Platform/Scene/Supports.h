// The supports of one mesh, in its own coordinates. Copies share the parts, which are never
// changed.
#pragma once

#include "Shapes/Mesh/CompactMesh.h"
#include "Slicer/Supports/Model/SupportRegions.h"
#include "Slicer/Supports/Model/SupportStructureGraph.h"

namespace zoDMD {

// Any part may be null.
struct Supports {
    hy::Reference<zoSLC::SupportRegions> regions;
    hy::Reference<zoSLC::SupportStructureGraph> graph;
    hy::Reference<hyGeom::CompactMesh> mesh;
    // Of the overhang points that asked for support, how many nothing carries down.
    int pointCount = 0;
    int unsupportedCount = 0;
};

} // namespace zoDMD
