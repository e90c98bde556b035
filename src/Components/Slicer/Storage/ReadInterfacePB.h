// Slicings, support regions and support graphs out of containers. Each object is made when its head
// message arrives and completed by the messages after it; the readers hold it until reading has
// finished, so what no callback keeps is freed then.
//
// A file can say anything: a number that is unknown or names an object of another kind, a chunk
// that runs past its array or carries too few values, a path some of whose points no chunk sets,
// an arc between nodes that were never declared, a node that would be its own parent and a size
// beyond what the file could hold fail the read, and nothing is written for them.
#pragma once

#include "Chunkstore/ReadContext.h"
#include "Slicer/Slicing.h"
#include "Slicer/Storage/Slicer.pb.h"
#include "Slicer/Supports/Model/SupportRegions.h"
#include "Slicer/Supports/Model/SupportStructureGraph.h"

#include <functional>

namespace zoSLC {

// One reader for each message of the schema. The readers of the edge chains and boundaries that
// support regions refer to are the mesh library's, and go on the same registry.
void registerMessages(orvn::Chunkstore::Registry& registry);

// Each calls the function with every object of its kind, when its head message is read and the
// object is not yet complete. Add them after registerMessages().
void addSlicingCallback(orvn::Chunkstore::ReadContext& context,
                        std::function<void(hy::Reference<Slicing>)> callback);
void addSupportRegionsCallback(orvn::Chunkstore::ReadContext& context,
                               std::function<void(hy::Reference<SupportRegions>)> callback);
void addSupportGraphCallback(orvn::Chunkstore::ReadContext& context,
                             std::function<void(hy::Reference<SupportStructureGraph>)> callback);

struct ReadInterfacePB {
    using Context = orvn::Chunkstore::ReadContext;

    static void readSupportRegions(Context& context, const orvn::SlicerPB::SupportRegions& message);
    static void readVertexPacket(Context& context, const orvn::SlicerPB::VertexPacket& message);
    static void readConnectedFaceSet(Context& context,
                                     const orvn::SlicerPB::ConnectedFaceSet& message);
    static void readConnectedFaceSetPacket(Context& context,
                                           const orvn::SlicerPB::ConnectedFaceSetPacket& message);
    static void readConnectedFaceSetArray(Context& context,
                                          const orvn::SlicerPB::ConnectedFaceSetArray& message);
    static void
    readConnectedFaceSetArrayPacket(Context& context,
                                    const orvn::SlicerPB::ConnectedFaceSetArrayPacket& message);
    static void readEdgeChainArray(Context& context, orvn::SlicerPB::EdgeChainArray message);
    static void readEdgeChainArrayPacket(Context& context,
                                         orvn::SlicerPB::EdgeChainArrayPacket message);
    static void readSupportGraph(Context& context, const orvn::SlicerPB::SupportGraph& message);
    static void readSupportGraphPacket(Context& context,
                                       const orvn::SlicerPB::SupportGraphPacket& message);
    static void readSlicing(Context& context, const orvn::SlicerPB::Slicing& message);
    static void readBBox(Context& context, const orvn::SlicerPB::Range3& message);
    static void readSliceRefPacket(Context& context, const orvn::SlicerPB::SlicePacket& message);
    static void readPathNode(Context& context, const orvn::SlicerPB::PathNode& message);
    static void readPath(Context& context, const orvn::SlicerPB::Path& message);
    static void readPathPointPacket(Context& context,
                                    const orvn::SlicerPB::PathPointPacket& message);
};

} // namespace zoSLC
