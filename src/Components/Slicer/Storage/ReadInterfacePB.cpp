#include "Slicer/Storage/ReadInterfacePB.h"

#include <algorithm>
#include <map>

namespace zoSLC {
namespace {

namespace PB = orvn::SlicerPB;
using Context = orvn::Chunkstore::ReadContext;
using Graph = SupportStructureGraph;
using FaceSets = std::vector<hy::Reference<ConnectedFaceSet>>;

// The fewest bytes that one element takes in the file, for the checks of announced sizes.
constexpr uint64_t kMinElementBytes = 1; // a packed varint
constexpr uint64_t kMinPointBytes = 12;  // three floats
constexpr int32_t kNodeTypeBase = 1;     // node type + 1
constexpr int32_t kArcTypeBase = 7;      // arc type + 7
constexpr int32_t kLastNodeElement = 6;
constexpr int32_t kLastArcElement = 9;

// The node made for each identifier of the file, while one graph is read.
using NodesById = std::map<uint32_t, Graph::Node>;

// The points of one path that its chunks have set so far; chunks may come in any order.
struct PointsRead {
    std::vector<bool> set;
    size_t count = 0;

    void add(size_t size, size_t first, size_t count)
    {
        set.resize(size);
        for (size_t i = first; i < first + count; ++i) {
            this->count += !set[i];
            set[i] = true;
        }
    }
};

template <class T>
void hold(Context& context, const hy::Reference<T>& object)
{
    context.addDestructor([object] {});
}

// The object that a chunk's header names, if it is one of this kind.
template <class T, class Message>
T* chunkOwner(Context& context, const Message& message)
{
    T* const owner = context.resolveObject<T>(message.packet().owner());
    return context.failed() ? nullptr : owner;
}

// Whether a chunk stays within an array of `size` elements and carries a value for each of its
// elements in each column.
bool fits(Context& context, const orvn::ChunkstorePB::Packet& header, uint64_t size,
          std::initializer_list<int> columns, uint64_t valuesEach = 1)
{
    const uint64_t end = uint64_t(header.first()) + header.count();
    bool fit = end <= size;
    for (int column : columns)
        fit = fit && uint64_t(column) >= valuesEach * header.count();
    if (!fit)
        context.fail("A chunk does not fit its array");
    return fit;
}

template <class Message, class Element>
void readRefArrayPacket(Context& context, const Message& message)
{
    auto* const array = chunkOwner<std::vector<hy::Reference<Element>>>(context, message);
    if (!array || !fits(context, message.packet(), array->size(), {message.refs_size()}))
        return;
    for (uint32_t i = 0; i < message.packet().count(); ++i) {
        Element* const element = context.resolveObject<Element>(message.refs(int(i)));
        if (!element)
            return;
        (*array)[message.packet().first() + i] = element;
    }
}

template <class Message, class Element>
void readRefArray(Context& context, const Message& message)
{
    auto* const array = context.resolveObject<std::vector<hy::Reference<Element>>>(message.ref());
    if (array && context.canHold(message.size(), kMinElementBytes))
        array->resize(message.size());
}

template <class Array>
bool isComplete(const Array& array)
{
    return std::all_of(array.begin(), array.end(), [](const auto& entry) { return bool(entry); });
}

void addNode(Graph& graph, NodesById& nodes, const PB::SupportGraphPacket& message, int i)
{
    const auto type = Graph::NodeType(message.type(i) - kNodeTypeBase);
    const Graph::Node node =
        graph.addNode({message.x(i), message.y(i), message.z(i)}, message.node_radius(i), type);
    nodes[message.node_id(i)] = node;
}

void addArc(Context& context, Graph& graph, const NodesById& nodes,
            const PB::SupportGraphPacket& message, int i)
{
    const auto source = nodes.find(message.node_id_1(i));
    const auto target = nodes.find(message.node_id_2(i));
    if (source == nodes.end() || target == nodes.end())
        return context.fail("An arc joins nodes that the graph does not hold");
    const auto type = Graph::EdgeType(message.type(i) - kArcTypeBase);
    const Graph::Arc arc = graph.addEdge(source->second, target->second, type);
    graph.edgeData(arc)->thickness = message.edge_thickness(i);
}

// A callback on head messages of one kind, with the object that the reader made of it.
template <class Message, class T>
void addCallback(Context& context, std::function<void(hy::Reference<T>)> callback)
{
    context.registry().add<Message>(
        [callback = std::move(callback)](Context& context, const Message& message) {
            if (T* const object = context.resolveObject<T>(message.ref()))
                callback(hy::Reference<T>(object));
        });
}

} // namespace

void registerMessages(orvn::Chunkstore::Registry& registry)
{
    using R = ReadInterfacePB;
    registry.add<PB::SupportRegions>(&R::readSupportRegions);
    registry.add<PB::VertexPacket>(&R::readVertexPacket);
    registry.add<PB::ConnectedFaceSet>(&R::readConnectedFaceSet);
    registry.add<PB::ConnectedFaceSetPacket>(&R::readConnectedFaceSetPacket);
    registry.add<PB::ConnectedFaceSetArray>(&R::readConnectedFaceSetArray);
    registry.add<PB::ConnectedFaceSetArrayPacket>(&R::readConnectedFaceSetArrayPacket);
    registry.add<PB::EdgeChainArray>(&R::readEdgeChainArray);
    registry.add<PB::EdgeChainArrayPacket>(&R::readEdgeChainArrayPacket);
    registry.add<PB::SupportGraph>(&R::readSupportGraph);
    registry.add<PB::SupportGraphPacket>(&R::readSupportGraphPacket);
    registry.add<PB::Slicing>(&R::readSlicing);
    registry.add<PB::Range3>(&R::readBBox);
    registry.add<PB::SlicePacket>(&R::readSliceRefPacket);
    registry.add<PB::PathNode>(&R::readPathNode);
    registry.add<PB::Path>(&R::readPath);
    registry.add<PB::PathPointPacket>(&R::readPathPointPacket);
}

void addSlicingCallback(Context& context, std::function<void(hy::Reference<Slicing>)> callback)
{
    addCallback<PB::Slicing>(context, std::move(callback));
}

void addSupportRegionsCallback(Context& context,
                               std::function<void(hy::Reference<SupportRegions>)> callback)
{
    addCallback<PB::SupportRegions>(context, std::move(callback));
}

void addSupportGraphCallback(Context& context,
                             std::function<void(hy::Reference<SupportStructureGraph>)> callback)
{
    addCallback<PB::SupportGraph>(context, std::move(callback));
}

void ReadInterfacePB::readSupportRegions(Context& context, const PB::SupportRegions& message)
{
    if (!context.canHold(message.vertex_count(), kMinElementBytes))
        return;
    const auto regions = hy::make<SupportRegions>();
    regions->vertices.resize(message.vertex_count());
    context.createRef(message.ref(), regions.get());
    context.createRef(message.edge_chain_array_ref(), &regions->edgeChains);
    context.createRef(message.face_set_array_ref(), &regions->faceSets);
    // Array entries that no chunk set would be null to every user of the regions.
    context.addDestructor([regions, &context] {
        if (!isComplete(regions->edgeChains) || !isComplete(regions->faceSets))
            context.fail("Support regions lack some of their parts");
    });
}

void ReadInterfacePB::readVertexPacket(Context& context, const PB::VertexPacket& message)
{
    SupportRegions* const regions = chunkOwner<SupportRegions>(context, message);
    if (!regions ||
        !fits(context, message.packet(), regions->vertices.size(), {message.vertices_size()}))
        return;
    std::copy_n(message.vertices().begin(), message.packet().count(),
                regions->vertices.begin() + message.packet().first());
}

void ReadInterfacePB::readConnectedFaceSet(Context& context, const PB::ConnectedFaceSet& message)
{
    zoWFT::Boundaries* const boundaries =
        context.resolve<zoWFT::Boundaries>(message.boundaries_ref());
    if (context.failed())
        return;
    const auto faceSet = hy::make<ConnectedFaceSet>();
    faceSet->setCachedBoundaries(boundaries);
    hold(context, faceSet);
    context.createRef(message.ref(), faceSet.get());
}

void ReadInterfacePB::readConnectedFaceSetPacket(Context& context,
                                                 const PB::ConnectedFaceSetPacket& message)
{
    ConnectedFaceSet* const faceSet = chunkOwner<ConnectedFaceSet>(context, message);
    // Face ids are a set: only the count binds.
    if (!faceSet || !fits(context, message.packet(), UINT64_MAX, {message.faces_size()}))
        return;
    for (uint32_t i = 0; i < message.packet().count(); ++i)
        faceSet->insertFace(message.faces(int(i)));
}

void ReadInterfacePB::readConnectedFaceSetArray(Context& context,
                                                const PB::ConnectedFaceSetArray& message)
{
    readRefArray<PB::ConnectedFaceSetArray, ConnectedFaceSet>(context, message);
}

void ReadInterfacePB::readConnectedFaceSetArrayPacket(
    Context& context, const PB::ConnectedFaceSetArrayPacket& message)
{
    readRefArrayPacket<PB::ConnectedFaceSetArrayPacket, ConnectedFaceSet>(context, message);
}

void ReadInterfacePB::readEdgeChainArray(Context& context, PB::EdgeChainArray message)
{
    readRefArray<PB::EdgeChainArray, zoWFT::EdgeChain>(context, message);
}

void ReadInterfacePB::readEdgeChainArrayPacket(Context& context, PB::EdgeChainArrayPacket message)
{
    readRefArrayPacket<PB::EdgeChainArrayPacket, zoWFT::EdgeChain>(context, message);
}

void ReadInterfacePB::readSupportGraph(Context& context, const PB::SupportGraph& message)
{
    const auto graph = hy::make<Graph>();
    hold(context, graph);
    context.createRef(message.ref(), graph.get());
}

void ReadInterfacePB::readSupportGraphPacket(Context& context,
                                             const PB::SupportGraphPacket& message)
{
    Graph* const graph = chunkOwner<Graph>(context, message);
    if (!graph ||
        !fits(context, message.packet(), UINT64_MAX,
              {message.type_size(), message.node_id_size(), message.x_size(), message.y_size(),
               message.z_size(), message.node_radius_size(), message.node_id_1_size(),
               message.node_id_2_size(), message.edge_thickness_size()}))
        return;
    NodesById& nodes = context.readerState<NodesById>(graph);
    for (int i = 0; i < int(message.packet().count()) && !context.failed(); ++i) {
        const int32_t type = message.type(i);
        if (type >= kNodeTypeBase && type <= kLastNodeElement)
            addNode(*graph, nodes, message, i);
        else if (type >= kArcTypeBase && type <= kLastArcElement)
            addArc(context, *graph, nodes, message, i);
    }
}

void ReadInterfacePB::readSlicing(Context& context, const PB::Slicing& message)
{
    if (!context.canHold(message.size(), kMinElementBytes))
        return;
    const auto slicing =
        hy::make<Slicing>(int(message.size()), message.interval(), message.offset());
    hold(context, slicing);
    context.createRef(message.ref(), slicing.get());
}

void ReadInterfacePB::readBBox(Context& context, const PB::Range3& message)
{
    Slicing* const slicing = context.resolveObject<Slicing>(message.slicing_ref());
    if (!slicing)
        return;
    // As stored: an empty box stays empty.
    hyLinear::Range3d box;
    box.min = {message.x_min(), message.y_min(), message.z_min()};
    box.max = {message.x_max(), message.y_max(), message.z_max()};
    slicing->setBBox(box);
}

void ReadInterfacePB::readSliceRefPacket(Context& context, const PB::SlicePacket& message)
{
    Slicing* const slicing = chunkOwner<Slicing>(context, message);
    if (!slicing || !fits(context, message.packet(), uint64_t(slicing->numSlices()),
                          {message.path_node_ref_size()}))
        return;
    for (uint32_t i = 0; i < message.packet().count(); ++i) {
        PathNode* const root = context.resolve<PathNode>(message.path_node_ref(int(i)));
        if (context.failed())
            return;
        slicing->setSlice(int(message.packet().first() + i), root);
    }
}

void ReadInterfacePB::readPathNode(Context& context, const PB::PathNode& message)
{
    if (message.ref() == 0)
        return;
    if (message.parent_ref() == message.ref() ||
        (message.parent_ref() != 0 && message.path_ref() == 0))
        return context.fail("A contour tree is damaged");
    Path* const path = context.resolve<Path>(message.path_ref());
    PathNode* const parent = context.resolve<PathNode>(message.parent_ref());
    if (context.failed())
        return;
    const auto node = hy::make<PathNode>();
    node->setPath(path);
    if (parent)
        parent->addChild(node);
    else
        hold(context, node);
    context.createRef(message.ref(), node.get());
}

void ReadInterfacePB::readPath(Context& context, const PB::Path& message)
{
    if (!context.canHold(message.size(), kMinPointBytes))
        return;
    const auto path = hy::make<Path>();
    path->points().resize(message.size());
    path->setClosed(message.closed());
    path->setCcw(message.ccw());
    path->setSupport(message.support());
    // A point that no chunk set would be printed at the origin.
    context.addDestructor([path, &context] {
        if (context.readerState<PointsRead>(path.get()).count < path->points().size())
            context.fail("A path lacks some of its points");
    });
    context.createRef(message.ref(), path.get());
}

void ReadInterfacePB::readPathPointPacket(Context& context, const PB::PathPointPacket& message)
{
    Path* const path = chunkOwner<Path>(context, message);
    if (!path || !fits(context, message.packet(), path->points().size(), {message.value_size()}, 3))
        return;
    context.readerState<PointsRead>(path).add(path->points().size(), message.packet().first(),
                                              message.packet().count());
    for (uint32_t i = 0; i < message.packet().count(); ++i) {
        const int value = 3 * int(i);
        path->points()[message.packet().first() + i] = {
            message.value(value), message.value(value + 1), message.value(value + 2)};
    }
}

} // namespace zoSLC
