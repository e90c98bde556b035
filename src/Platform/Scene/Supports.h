// The supports of one mesh, in its own coordinates. Copies share the parts, which are never
// changed.
#pragma once

#include "Keel/Linear/AffineMatrix.h"
#include "Shapes/Mesh/CompactMesh.h"
#include "Slicer/Supports/Model/SupportRegions.h"
#include "Slicer/Supports/Model/SupportStructureGraph.h"

namespace zoDMD {

// Any part may be null.
struct Supports {
    hy::Reference<zoSLC::SupportRegions> regions;
    hy::Reference<zoSLC::SupportStructureGraph> graph;
    // What is printed: the graph's trees or posts, then the columns.
    hy::Reference<hyGeom::CompactMesh> mesh;
    // The columns that stand on the plate under points that no tree or post reaches, which the
    // graph does not hold.
    hy::Reference<hyGeom::CompactMesh> columns = nullptr;
    // The mesh's placement that the supports were made for. Their radii are the printer's there.
    hyLinear::AffineMatrix placement = {};
    // Of the overhang points that asked for support, how many nothing carries down.
    int pointCount = 0;
    int unsupportedCount = 0;
};

} // namespace zoDMD
