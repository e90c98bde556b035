// Support regions and support graphs as packets of a packet file, such as a document's.
#pragma once

#include "Keel/IO/PacketRegistry.h"
#include "Keel/IO/ReadContext.h"
#include "Keel/IO/WriteContext.h"
#include "Slicer/Supports/Model/SupportRegions.h"
#include "Slicer/Supports/Model/SupportStructureGraph.h"

namespace zoSLC {

inline constexpr const char* PF_SUPPORT_REGIONS = "hy.slicer.support.regions";
inline constexpr const char* PF_SUPPORT_GRAPH = "hy.slicer.support.graph";

// Holds what the packets of one stream gave; a later packet of a kind replaces the earlier one.
// A count that the packet cannot hold, or a failed read, ends the packet and fails the context.
class ReadInterface : public ioClientReadContext {
public:
    explicit ReadInterface(ioReadContext& context) : ioClientReadContext(context) {}

    // The packet types read into `reader`, which must outlive them.
    static void registerTypes(ioPacketRegistry& registry, ReadInterface* reader);

    void readSupportRegions();
    void readSupportGraph();

    hy::Reference<SupportRegions> supportRegions;
    hy::Reference<SupportStructureGraph> supportGraph;
};

namespace Satchel {

// Each writes one whole packet.
void writeSupportRegions(ioWriteContext& context, const SupportRegions* regions);
void writeSupportGraph(ioWriteContext& context, const SupportStructureGraph* graph);

void registerTypes(ioPacketRegistry& registry, ReadInterface* reader);

} // namespace Satchel

} // namespace zoSLC
