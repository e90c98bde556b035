/*
 * Turns slicings, support regions and support graphs into head messages and chunks of their
 * arrays, through writers added to a context. Objects get their numbers from createRef() and are
 * named elsewhere through ref(), so writers are added in an order that puts the first before the
 * second. The writers keep raw pointers and iterators; the free functions therefore hold the root
 * object, from which the rest is reached, and its arrays must not change until the writers have
 * run. Graph elements are instead copied into rows during the call.
 */
#include "Slicer/Storage/WriteInterfacePB.h"

#include "Chunkstore/PacketWriter.h"
#include "Slicer/Storage/Slicer.pb.h"
#include "Weft/Storage/EdgeStorage.h"

#include <algorithm>

namespace zoSLC {
namespace {

namespace PB = orvn::SlicerPB;
using orvn::Chunkstore::addPacketWriter;
using Context = orvn::Chunkstore::WriteContext;
using Graph = SupportStructureGraph;

// Stored types are the node type + 1 and the arc type + 7.
constexpr int32_t kNodeTypeBase = 1;
// Nodes and arcs share one type column, so their ranges must stay apart. Node type 2 is stored as
// 3 and arc type 1 as 8; a node type of 6 would be stored as 7, the same as arc type 0.
constexpr int32_t kArcTypeBase = 7;

// One row of the graph's chunks, either a node or an arc; the fields of the other kind stay 0.
// Node rows are filled by position, so the order from type to radius must not change.
struct GraphElement {
    int32_t type = 0;
    uint32_t nodeId = 0;
    double x = 0;
    double y = 0;
    double z = 0;
    double radius = 0;
    uint32_t nodeId1 = 0;
    uint32_t nodeId2 = 0;
    double thickness = 0;
};

// Keeps the object alive for writers that have only a raw pointer to it. The function does nothing
// when called; the reference it captures is what counts, and it goes when the context drops the
// function.
template <class T>
void hold(Context& context, const T* object)
{
    context.addDestructor([held = hy::Reference<const T>(object)] {});
}

// Gives the column its full length first, because the set calls that follow can only overwrite
// elements that already exist.
template <class Column>
void zeroed(Column* column, uint32_t count)
{
    column->Resize(int(count), 0);
}

// The head of an array of references, then its chunks.
template <class Head, class Chunk, class Element>
void writeRefArray(Context& context, const std::vector<hy::Reference<Element>>* array)
{
    // The array is known by the address of the vector itself, so callers must pass the member that
    // the owner's head numbered, not a copy.
    context.addWriter2([array](Context& context) {
        Head head;
        head.set_ref(context.ref(array));
        head.set_size(uint32_t(array->size()));
        context.writeMessage(head);
    });
    using Iterator = typename std::vector<hy::Reference<Element>>::const_iterator;
    // The callback receives only the chunk's state, so it captures the context by reference. The
    // index i counts within the chunk and starts at 0 again in the next one.
    addPacketWriter<Chunk, Iterator>(
        context, array, array->begin(), array->size(),
        [&context](orvn::Chunkstore::PacketWriterState<Chunk, Iterator>& state) {
            zeroed(state.packet.mutable_refs(), state.count);
            int i = 0;
            for (auto element = state.begin; element != state.end; ++element, ++i)
                state.packet.set_refs(i, context.ref(element->get()));
        });
}

// Copies the graph into rows, all nodes ahead of all arcs.
std::vector<GraphElement> graphRows(const Graph& graph)
{
    const Graph::Digraph& digraph = graph.graph();
    std::vector<GraphElement> nodes;
    for (Graph::Digraph::NodeIt node(digraph); node != lemon::INVALID; ++node) {
        const SupportNode& data = *graph.nodeData(node);
        nodes.push_back({int32_t(data.type) + kNodeTypeBase, uint32_t(graph.nodeIdentifier(node)),
                         data.point.x, data.point.y, data.point.z, data.radius});
    }
    // Each group is stored in the opposite order to its iterator: nodes met as 2, 1, 0 become rows
    // 0, 1, 2.
    std::reverse(nodes.begin(), nodes.end());

    std::vector<GraphElement> arcs;
    for (Graph::Digraph::ArcIt arc(digraph); arc != lemon::INVALID; ++arc) {
        GraphElement row;
        row.type = int32_t(graph.type(arc)) + kArcTypeBase;
        row.nodeId1 = uint32_t(graph.nodeIdentifier(digraph.source(arc)));
        row.nodeId2 = uint32_t(graph.nodeIdentifier(digraph.target(arc)));
        row.thickness = graph.edgeData(arc)->thickness;
        arcs.push_back(row);
    }
    std::reverse(arcs.begin(), arcs.end());
    // Arcs name nodes by identifier, and the read fails on an arc whose nodes were not declared,
    // so they come last. Three nodes and two arcs give node rows 0 to 2 and arc rows 3 and 4.
    nodes.insert(nodes.end(), arcs.begin(), arcs.end());
    return nodes;
}

} // namespace

void writeSlicing(Context& context, const Slicing* slicing)
{
    hold(context, slicing);
    WriteInterfacePB::writeSlicing(context, slicing);
}

void writeSupportRegions(Context& context, const SupportRegions* regions)
{
    hold(context, regions);
    WriteInterfacePB::writeSupportRegions(context, regions);
}

void writeSupportGraph(Context& context, const SupportStructureGraph* graph)
{
    hold(context, graph);
    WriteInterfacePB::writeSupportGraph(context, graph);
}

// The head comes first because the box and the slice references name the slicing's number. The
// slice references come last because they name path nodes, which are numbered by their own heads.
void WriteInterfacePB::writeSlicing(Context& context, const Slicing* slicing)
{
    slicing->writePB(context);
    writeBBox(context, slicing);
    writePathNodes(context, slicing);
    writeSliceRefs(context, slicing);
}

void Slicing::writePB(Context& context) const
{
    context.addWriter2([slicing = this](Context& context) {
        PB::Slicing head;
        head.set_ref(context.createRef(slicing));
        head.set_size(uint32_t(slicing->numSlices()));
        head.set_interval(slicing->interval());
        head.set_offset(slicing->offset());
        context.writeMessage(head);
    });
}

void WriteInterfacePB::writeBBox(Context& context, const Slicing* slicing)
{
    context.addWriter2([slicing](Context& context) {
        const hyLinear::Range3d& box = slicing->bbox();
        PB::Range3 head;
        head.set_slicing_ref(context.ref(slicing));
        head.set_x_min(box.min.x);
        head.set_y_min(box.min.y);
        head.set_z_min(box.min.z);
        head.set_x_max(box.max.x);
        head.set_y_max(box.max.y);
        head.set_z_max(box.max.z);
        context.writeMessage(head);
    });
}

void WriteInterfacePB::writePathNodes(Context& context, const Slicing* slicing)
{
    for (const auto& root : slicing->roots()) {
        // A slice may have no root. It gets no node message, but writeSliceRefs() still gives it
        // an entry, so entry i belongs to roots()[i].
        if (root)
            root->writePB(context);
    }
}

void WriteInterfacePB::writeSliceRefs(Context& context, const Slicing* slicing)
{
    using Iterator = std::vector<hy::Reference<PathNode>>::const_iterator;
    const auto& roots = slicing->roots();
    addPacketWriter<PB::SlicePacket, Iterator>(
        context, slicing, roots.begin(), roots.size(),
        [&context](orvn::Chunkstore::PacketWriterState<PB::SlicePacket, Iterator>& state) {
            zeroed(state.packet.mutable_path_node_ref(), state.count);
            int i = 0;
            for (auto root = state.begin; root != state.end; ++root, ++i)
                state.packet.set_path_node_ref(i, context.ref(root->get()));
        });
}

// Adds writers depth first: the path, then this node, then the children, so a node's path and
// parent are numbered before they are named. A node with children A and B gives path, node, path
// of A, A, path of B, B. Children, unlike roots, must not be null.
void PathNode::writePB(Context& context) const
{
    if (path())
        path()->writePB(context);
    context.addWriter2([node = this](Context& context) {
        PB::PathNode head;
        head.set_ref(context.createRef(node));
        head.set_parent_ref(context.ref(node->parent()));
        head.set_path_ref(context.ref(node->path()));
        context.writeMessage(head);
    });
    for (const auto& child : children())
        child->writePB(context);
}

// The head's size counts points, while the chunks carry three values for each. points() must refer
// to stored data, since its iterators are kept for the chunks.
void Path::writePB(Context& context) const
{
    context.addWriter2([path = this](Context& context) {
        PB::Path head;
        head.set_ref(context.createRef(path));
        head.set_size(uint32_t(path->size()));
        head.set_closed(path->closed());
        head.set_ccw(path->ccw());
        head.set_support(path->support());
        context.writeMessage(head);
    });
    using Iterator = std::vector<hyLinear::PointFlt>::const_iterator;
    addPacketWriter<PB::PathPointPacket, Iterator>(
        context, this, points().begin(), points().size(),
        [](orvn::Chunkstore::PacketWriterState<PB::PathPointPacket, Iterator>& state) {
            // Coordinates lie flat as x, y, z for one point after another. A chunk of 2 points has
            // 6 values, and the y of its second point is at index 4.
            zeroed(state.packet.mutable_value(), 3 * state.count);
            int i = 0;
            for (auto point = state.begin; point != state.end; ++point) {
                for (int axis = 0; axis < 3; ++axis)
                    state.packet.set_value(i++, (*point)[axis]);
            }
        });
}

// The head numbers both arrays along with the regions. Face sets and chains follow, and only then
// the arrays, whose chunks name those elements by number.
void WriteInterfacePB::writeSupportRegions(Context& context, const SupportRegions* regions)
{
    context.addWriter2([regions](Context& context) {
        PB::SupportRegions head;
        head.set_ref(context.createRef(regions));
        head.set_vertex_count(uint32_t(regions->vertices.size()));
        // These numbers belong to the member vectors' addresses; writeRefArray() looks them up
        // again with ref() on the same addresses.
        head.set_edge_chain_array_ref(context.createRef(&regions->edgeChains));
        head.set_face_set_array_ref(context.createRef(&regions->faceSets));
        context.writeMessage(head);
    });
    for (const auto& faceSet : regions->faceSets)
        writeConnectedFaceSet(context, faceSet.get());
    for (const auto& chain : regions->edgeChains)
        zoWFT::writeEdgeChain(context, chain);
    writeConnectedFaceSetArray(context, &regions->faceSets);
    writeEdgeChainArray(context, &regions->edgeChains);

    using Iterator = std::vector<zoWFT::VertexID>::const_iterator;
    addPacketWriter<PB::VertexPacket, Iterator>(
        context, regions, regions->vertices.begin(), regions->vertices.size(),
        [](orvn::Chunkstore::PacketWriterState<PB::VertexPacket, Iterator>& state) {
            state.packet.mutable_vertices()->Add(state.begin, state.end);
        });
}

// Boundaries are written only if the face set already has them, and ahead of the head that names
// them.
void WriteInterfacePB::writeConnectedFaceSet(Context& context, const ConnectedFaceSet* faceSet)
{
    if (faceSet->cachedBoundaries())
        zoWFT::writeBoundaries(context, faceSet->cachedBoundaries());
    context.addWriter2([faceSet](Context& context) {
        PB::ConnectedFaceSet head;
        head.set_ref(context.createRef(faceSet));
        // The cached boundaries are fetched again when this writer runs, so they must still be the
        // ones passed on above.
        head.set_boundaries_ref(context.ref(faceSet->cachedBoundaries().get()));
        context.writeMessage(head);
    });
    using Iterator = zoWFT::FaceSet::const_iterator;
    addPacketWriter<PB::ConnectedFaceSetPacket, Iterator>(
        context, faceSet, faceSet->faces().begin(), faceSet->faces().size(),
        [](orvn::Chunkstore::PacketWriterState<PB::ConnectedFaceSetPacket, Iterator>& state) {
            state.packet.mutable_faces()->Add(state.begin, state.end);
        });
}

void WriteInterfacePB::writeConnectedFaceSetArray(
    Context& context, const std::vector<hy::Reference<ConnectedFaceSet>>* faceSets)
{
    writeRefArray<PB::ConnectedFaceSetArray, PB::ConnectedFaceSetArrayPacket>(context, faceSets);
}

void WriteInterfacePB::writeEdgeChainArray(
    Context& context, const std::vector<hy::Reference<zoWFT::EdgeChain>>* chains)
{
    writeRefArray<PB::EdgeChainArray, PB::EdgeChainArrayPacket>(context, chains);
}

void WriteInterfacePB::writeSupportGraph(Context& context, const SupportStructureGraph* graph)
{
    context.addWriter2([graph](Context& context) {
        PB::SupportGraph head;
        head.set_ref(context.createRef(graph));
        context.writeMessage(head);
    });
    using Rows = std::vector<GraphElement>;
    // The chunk callback shares ownership of the rows. Without that they would be freed when this
    // function returns, leaving the iterators given to the packet writer dangling.
    const auto rows = std::make_shared<const Rows>(graphRows(*graph));
    addPacketWriter<PB::SupportGraphPacket, Rows::const_iterator>(
        context, graph, rows->begin(), rows->size(),
        [rows](orvn::Chunkstore::PacketWriterState<PB::SupportGraphPacket, Rows::const_iterator>&
                   state) {
            PB::SupportGraphPacket& packet = state.packet;
            // Every row adds one value to every column, zeros included, so that the same index
            // means the same element in all of them.
            for (auto row = state.begin; row != state.end; ++row) {
                packet.add_type(PB::SupportElementType(row->type));
                packet.add_node_id(row->nodeId);
                packet.add_x(row->x);
                packet.add_y(row->y);
                packet.add_z(row->z);
                packet.add_node_radius(row->radius);
                packet.add_node_id_1(row->nodeId1);
                packet.add_node_id_2(row->nodeId2);
                packet.add_edge_thickness(row->thickness);
            }
        });
}

} // namespace zoSLC
