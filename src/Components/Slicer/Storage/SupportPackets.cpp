/*
 * Writes support regions and support graphs as nested sub-packets and reads them back. Both sides
 * rely on the same field order, so a change to one needs the same change in the other.
 * Registration ties a packet name to a method of one reader, which pulls the data from its own
 * context and leaves the result in a reference member. Regions are counted lists; a graph is a
 * node list followed by an arc list that names its ends by written node id.
 */
#include "Slicer/Storage/SupportPackets.h"

#include "Keel/IO/LinearPackets.h"
#include "Weft/Storage/EdgeStorage.h"

#include <map>

namespace zoSLC {
namespace {

using Graph = SupportStructureGraph;

// The fewest bytes that one item of these lists can take in a packet, for the checks of counts.
constexpr size_t kMinRecordBytes = sizeof(uint32_t);

// Adapts a packet name to a reader method through a member pointer, so one class serves both
// kinds. The context passed to read() goes unused because the reader already wraps the one it was
// built with.
class Packet : public ioPacketType {
public:
    Packet(const char* name, ReadInterface* reader, void (ReadInterface::*read)())
        : ioPacketType(name), m_reader(reader), m_read(read)
    {}

    void read(ioReadContext&) override { (m_reader->*m_read)(); }

private:
    ReadInterface* m_reader;
    void (ReadInterface::*m_read)();
};

// The node made for each written id.
using NodesById = std::map<uint32_t, Graph::Node>;

// Adds one node and records it under its written id for the arcs that follow. The id is not passed
// to the graph. If an id repeats, later arcs attach to the newer node, while the older one stays
// in the graph.
void readNode(ioReadContext& context, Graph& graph, NodesById& nodes)
{
    context.startSubPacket();
    const auto id = uint32_t(context.readInt32());
    const int32_t type = context.readInt32();
    const hyLinear::Point point = hyLinear::readPoint(context);
    const double radius = context.readDouble();
    // The record is closed before the checks, so a node of unknown type is left out alone and the
    // next record still starts in the right place.
    context.endSubPacket();
    if (context.failed() || type < 0 || type > int32_t(Graph::NodeType::Object))
        return;
    nodes[id] = graph.addNode(point, radius, Graph::NodeType(type));
}

// An arc is left out when its type is out of range or either end is not in the map. With nodes 4
// and 9 read, an arc from 4 to 7 adds nothing.
void readArc(ioReadContext& context, Graph& graph, const NodesById& nodes)
{
    context.startSubPacket();
    const int32_t type = context.readInt32();
    const auto source = nodes.find(uint32_t(context.readInt32()));
    const auto target = nodes.find(uint32_t(context.readInt32()));
    const double thickness = context.readDouble();
    context.endSubPacket();
    if (context.failed() || type < 0 || type > int32_t(Graph::EdgeType::HStrut) ||
        source == nodes.end() || target == nodes.end())
        return;
    const Graph::Arc arc = graph.addEdge(source->second, target->second, Graph::EdgeType(type));
    graph.edgeData(arc)->thickness = thickness;
}

} // namespace

void ReadInterface::registerTypes(ioPacketRegistry& registry, ReadInterface* reader)
{
    registry.supportedType(
        std::make_unique<Packet>(PF_SUPPORT_REGIONS, reader, &ReadInterface::readSupportRegions));
    registry.supportedType(
        std::make_unique<Packet>(PF_SUPPORT_GRAPH, reader, &ReadInterface::readSupportGraph));
}

void ReadInterface::readSupportRegions()
{
    ioReadContext& in = context();
    // The member is set before the contents are read, so after a failed read it can hold a partly
    // filled object.
    supportRegions = hy::make<SupportRegions>();
    in.setObject(supportRegions.get());

    in.startSubPacket();
    std::vector<zoWFT::VertexID>& vertices = supportRegions->vertices;
    // The count goes through the check before the resize, so that memory is not requested on the
    // word of the packet alone.
    vertices.resize(in.checkCount(in.readUInt32(), sizeof(uint32_t)));
    in.readUInt32Array(vertices.data(), vertices.size());
    in.endSubPacket();

    in.startSubPacket();
    auto& chains = supportRegions->edgeChains;
    chains.resize(in.checkCount(in.readUInt32(), kMinRecordBytes));
    for (auto& chain : chains) {
        chain = hy::make<zoWFT::EdgeChain>();
        zoWFT::Satchel::readEdgeChainData(in, chain.get());
    }
    in.endSubPacket();

    in.startSubPacket();
    auto& faceSets = supportRegions->faceSets;
    faceSets.resize(in.checkCount(in.readUInt32(), kMinRecordBytes));
    for (auto& faceSet : faceSets) {
        faceSet = hy::make<ConnectedFaceSet>();
        faceSet->readPF(in);
    }
    in.endSubPacket();
}

// Nodes must be read first, since arcs find their ends through the map filled here, which lasts
// for this one packet.
void ReadInterface::readSupportGraph()
{
    ioReadContext& in = context();
    supportGraph = hy::make<Graph>();
    in.setObject(supportGraph.get());
    NodesById nodes;

    in.startSubPacket();
    // A negative count becomes 0 here; converted straight to size_t, -1 would be the largest
    // possible count.
    const size_t nodeCount = in.checkCount(std::max(in.readInt32(), 0), kMinRecordBytes);
    for (size_t i = 0; i < nodeCount && !in.failed(); ++i)
        readNode(in, *supportGraph, nodes);
    in.endSubPacket();

    in.startSubPacket();
    const size_t arcCount = in.checkCount(std::max(in.readInt32(), 0), kMinRecordBytes);
    for (size_t i = 0; i < arcCount && !in.failed(); ++i)
        readArc(in, *supportGraph, nodes);
    in.endSubPacket();
}

namespace Satchel {

// The order of the three lists is what the reader expects. Entries of faceSets must not be null,
// as each is dereferenced.
void writeSupportRegions(ioWriteContext& context, const SupportRegions* regions)
{
    context.startPacket(PF_SUPPORT_REGIONS, regions);

    context.startSubPacket();
    context.writeUInt32(uint32_t(regions->vertices.size()));
    context.writeUInt32Array(regions->vertices.data(), regions->vertices.size());
    context.endSubPacket();

    context.startSubPacket();
    context.writeUInt32(uint32_t(regions->edgeChains.size()));
    for (const auto& chain : regions->edgeChains)
        zoWFT::Satchel::writeEdgeChainData(context, chain.get());
    context.endSubPacket();

    context.startSubPacket();
    context.writeUInt32(uint32_t(regions->faceSets.size()));
    for (const auto& faceSet : regions->faceSets)
        faceSet->writePF(context);
    context.endSubPacket();

    context.endPacket();
}

void writeSupportGraph(ioWriteContext& context, const SupportStructureGraph* graph)
{
    const Graph::Digraph& digraph = graph->graph();
    context.startPacket(PF_SUPPORT_GRAPH, graph);

    context.startSubPacket();
    // The reader loops by this number, so it must equal the number of records the iterator yields
    // below.
    context.writeInt32(int32_t(graph->nodeCount()));
    for (Graph::Digraph::NodeIt node(digraph); node != lemon::INVALID; ++node) {
        context.startSubPacket();
        context.writeInt32(graph->nodeIdentifier(node));
        context.writeInt32(int32_t(graph->type(node)));
        hyLinear::writePoint(context, graph->point(node));
        context.writeDouble(graph->nodeData(node)->radius);
        context.endSubPacket();
    }
    context.endSubPacket();

    context.startSubPacket();
    context.writeInt32(int32_t(graph->arcCount()));
    for (Graph::Digraph::ArcIt arc(digraph); arc != lemon::INVALID; ++arc) {
        context.startSubPacket();
        context.writeInt32(int32_t(graph->type(arc)));
        // Ends are written as the same identifiers that the node records carry, which is how the
        // reader joins them up again.
        context.writeInt32(graph->nodeIdentifier(digraph.source(arc)));
        context.writeInt32(graph->nodeIdentifier(digraph.target(arc)));
        context.writeDouble(graph->edgeData(arc)->thickness);
        context.endSubPacket();
    }
    context.endSubPacket();

    context.endPacket();
}

void registerTypes(ioPacketRegistry& registry, ReadInterface* reader)
{
    ReadInterface::registerTypes(registry, reader);
}

} // namespace Satchel

} // namespace zoSLC
