// Slicings, support regions and support graphs into containers. A call only queues writers, which
// the context runs later in queue order, so the objects must not change until it has run; the
// public entry points hold their object until then.
#pragma once

#include "Chunkstore/WriteContext.h"
#include "Slicer/Slicing.h"
#include "Slicer/Supports/Model/SupportRegions.h"
#include "Slicer/Supports/Model/SupportStructureGraph.h"

namespace zoSLC {

void writeSlicing(orvn::Chunkstore::WriteContext& context, const Slicing* slicing);
void writeSupportRegions(orvn::Chunkstore::WriteContext& context, const SupportRegions* regions);
void writeSupportGraph(orvn::Chunkstore::WriteContext& context, const SupportStructureGraph* graph);

// The steps, which hold nothing.
struct WriteInterfacePB {
    using Context = orvn::Chunkstore::WriteContext;

    // The head, the box, the contour trees, then the roots of the slices.
    static void writeSlicing(Context& context, const Slicing* slicing);
    static void writeBBox(Context& context, const Slicing* slicing);
    static void writePathNodes(Context& context, const Slicing* slicing);
    static void writeSliceRefs(Context& context, const Slicing* slicing);

    static void writeSupportRegions(Context& context, const SupportRegions* regions);
    static void writeConnectedFaceSet(Context& context, const ConnectedFaceSet* faceSet);
    static void
    writeConnectedFaceSetArray(Context& context,
                               const std::vector<hy::Reference<ConnectedFaceSet>>* faceSets);
    static void writeEdgeChainArray(Context& context,
                                    const std::vector<hy::Reference<zoWFT::EdgeChain>>* chains);

    // Copies the graph into rows at once: the nodes, oldest first, then the arcs by source node.
    static void writeSupportGraph(Context& context, const SupportStructureGraph* graph);
};

} // namespace zoSLC
