/*
 * Writes slicings, support regions and support graphs to bytes in memory, reads them back and
 * compares textual descriptions of both. The helpers write() and read() do the round trip, and
 * Store::chunks() lists the chunk headers to show how long arrays were split. A second set of
 * helpers composes single messages by hand, so that heads, chunks and references can contradict
 * each other in ways the writers would not produce. Reading takes two steps that matter
 * throughout: run() delivers objects to their callbacks, and close() completes them and reports
 * the error.
 */
#include "Slicer/Storage/ReadInterfacePB.h"
#include "Slicer/Storage/StoredObjects.h"
#include "Slicer/Storage/WriteInterfacePB.h"
#include "Weft/Storage/EdgeStorage.h"

#include <gmock/gmock.h>

namespace {

using namespace orvn::Chunkstore;
namespace PB = orvn::SlicerPB;
using stored::describe;
using ::testing::ElementsAre;

template <class T>
using Found = std::vector<hy::Reference<T>>;

// Holds the bytes of one written container. chunks() reads them again with a registry that knows
// the three chunk messages alone, so the heads in between must pass without an error.
struct Store {
    std::string bytes;
    // The headers of the chunk messages, as "type first+count values", in file order.
    std::vector<std::string> chunks() const
    {
        std::vector<std::string> lines;
        Registry registry;
        const auto note = [&](const char* name, const auto& packet, int values) {
            // The header counts rows while the last number counts stored values: four points of
            // three coordinates read "points 0+4 12".
            lines.push_back(std::string(name) + " " + std::to_string(packet.first()) + "+" +
                            std::to_string(packet.count()) + " " + std::to_string(values));
        };
        registry.add<PB::PathPointPacket>([&](ReadContext&, const PB::PathPointPacket& message) {
            note("points", message.packet(), message.value_size());
        });
        registry.add<PB::SupportGraphPacket>(
            [&](ReadContext&, const PB::SupportGraphPacket& message) {
                note("graph", message.packet(), message.type_size());
            });
        registry.add<PB::SlicePacket>([&](ReadContext&, const PB::SlicePacket& message) {
            note("slices", message.packet(), message.path_node_ref_size());
        });
        ReadContext context(registry);
        context.openBytes(bytes);
        EXPECT_FALSE(context.run());
        return lines;
    }
};

// Calls the given function to queue its objects and then runs the context. The bytes are fetched
// after the run, once the queued work has been carried out.
template <class Write>
Store write(Write queue)
{
    WriteContext context;
    queue(context);
    EXPECT_FALSE(context.run());
    return {context.bytes()};
}

struct ReadBack {
    Found<zoSLC::Slicing> slicings;
    Found<zoSLC::SupportRegions> regions;
    Found<zoSLC::SupportStructureGraph> graphs;
    hyUtil::Error error;
};

// Collects whatever reaches the callbacks, even from a damaged file. The result of run() is
// dropped, so a fault met while running has to be reported again by close(), on which the tests
// for damage rely.
ReadBack read(const std::string& bytes)
{
    ReadBack back;
    Registry registry;
    zoWFT::registerMessages(registry);
    zoSLC::registerMessages(registry);
    ReadContext context(registry);
    zoSLC::addSlicingCallback(context, [&](auto slicing) { back.slicings.push_back(slicing); });
    zoSLC::addSupportRegionsCallback(context,
                                     [&](auto regions) { back.regions.push_back(regions); });
    zoSLC::addSupportGraphCallback(context, [&](auto graph) { back.graphs.push_back(graph); });
    context.openBytes(bytes);
    context.run();
    back.error = context.close();
    return back;
}

TEST(ContainerStorage, SchemasAreKnownByTheirFileNames)
{
    // Protobuf knows a schema by its path relative to the import root given to protoc. A different
    // root in the build would put a directory in front of these names.
    EXPECT_EQ(PB::Path::descriptor()->file()->name(), "Slicer.proto");
    EXPECT_EQ(orvn::ChunkstorePB::Packet::descriptor()->file()->name(), "Chunkstore.proto");
}

TEST(ContainerStorage, SlicingsReadBackEqual)
{
    const auto slicing = stored::slicing();
    const Store store =
        write([&](WriteContext& context) { zoSLC::writeSlicing(context, slicing.get()); });
    const ReadBack back = read(store.bytes);
    ASSERT_FALSE(back.error) << back.error.message();
    ASSERT_EQ(back.slicings.size(), 1u);
    EXPECT_EQ(describe(*back.slicings[0]), describe(*slicing));
    // A chunk holds at most 1024 rows, so the path of 2500 points is split into 1024, 1024 and
    // 452. The slices come last, after the points they lead to.
    EXPECT_THAT(store.chunks(),
                ElementsAre("points 0+4 12", "points 0+3 9", "points 0+5 15", "points 0+2 6",
                            "points 0+1024 3072", "points 1024+1024 3072", "points 2048+452 1356",
                            "slices 0+3 3"));
}

TEST(ContainerStorage, TheCallbackSeesTheSlicingBeforeItIsComplete)
{
    const auto slicing = stored::slicing();
    const Store store =
        write([&](WriteContext& context) { zoSLC::writeSlicing(context, slicing.get()); });
    Registry registry;
    zoSLC::registerMessages(registry);
    ReadContext context(registry);
    hy::Reference<zoSLC::Slicing> seen;
    zoSLC::addSlicingCallback(context, [&](auto slicing) {
        // When the callback runs, the slicing has its final size but no trees and no bounding box
        // yet. A callback may keep the reference, but must wait until close() before it looks at
        // the contents.
        EXPECT_EQ(slicing->numSlices(), 3);
        EXPECT_EQ(slicing->getSlice(0), nullptr);
        EXPECT_TRUE(slicing->bbox().isEmpty());
        seen = slicing;
    });
    context.openBytes(store.bytes);
    EXPECT_FALSE(context.run());
    EXPECT_FALSE(context.close());
    ASSERT_TRUE(seen);
    EXPECT_EQ(describe(*seen), describe(*slicing));
}

TEST(ContainerStorage, AnEmptyBoxAndAnEmptySlicingReadBackAsStored)
{
    std::vector<hy::Reference<zoSLC::PathNode>> none;
    hyLinear::Range3d empty;
    // Despite its name, this call leaves a range that isEmpty() accepts, as the check on the box
    // read back confirms.
    empty.setUnbounded();
    const auto slicing = hy::make<zoSLC::Slicing>(none, empty, 0.0f, 0.0f);
    const Store store =
        write([&](WriteContext& context) { zoSLC::writeSlicing(context, slicing.get()); });
    // With no slices there is no chunk to write, and the head alone has to carry the slicing.
    EXPECT_THAT(store.chunks(), ElementsAre());
    const ReadBack back = read(store.bytes);
    ASSERT_EQ(back.slicings.size(), 1u);
    EXPECT_TRUE(back.slicings[0]->bbox().isEmpty());
    EXPECT_EQ(describe(*back.slicings[0]), describe(*slicing));
}

TEST(ContainerStorage, SupportRegionsReadBackEqual)
{
    // The second object has nothing in it, so a head without any data must also come back as a
    // valid object.
    for (const auto& regions : {stored::regions(), hy::make<zoSLC::SupportRegions>()}) {
        const Store store = write(
            [&](WriteContext& context) { zoSLC::writeSupportRegions(context, regions.get()); });
        const ReadBack back = read(store.bytes);
        ASSERT_FALSE(back.error) << back.error.message();
        ASSERT_EQ(back.regions.size(), 1u);
        EXPECT_EQ(describe(*back.regions[0]), describe(*regions));
    }
}

TEST(ContainerStorage, AGraphWithGapsInItsIdsReadsBackEqual)
{
    const auto graph = stored::graph(1000);
    // Nodes and arcs share one table of rows. This many arcs help to push it past 2048 rows, so
    // that the expected third chunk exists.
    ASSERT_GT(graph->arcCount(), 1400u);
    const Store store = write([&](WriteContext& context) {
        zoSLC::writeSupportGraph(context, graph.get());
        // The reference to the empty graph ends with this statement, before write() runs the
        // context. The graph adds no chunk to the list but must still read back as a second graph.
        zoSLC::writeSupportGraph(context, hy::make<zoSLC::SupportStructureGraph>().get());
    });
    const int rows = int(graph->nodeCount() + graph->arcCount());
    EXPECT_THAT(store.chunks(), ElementsAre("graph 0+1024 1024", "graph 1024+1024 1024",
                                            "graph 2048+" + std::to_string(rows - 2048) + " " +
                                                std::to_string(rows - 2048)));
    const ReadBack back = read(store.bytes);
    ASSERT_FALSE(back.error) << back.error.message();
    ASSERT_EQ(back.graphs.size(), 2u);
    EXPECT_EQ(describe(*back.graphs[0]), describe(*graph));
    EXPECT_EQ(back.graphs[1]->nodeCount(), 0u);
}

TEST(ContainerStorage, ObjectsThatNoCallbackKeepsAreFreed)
{
    const auto graph = stored::graph(3);
    const Store store =
        write([&](WriteContext& context) { zoSLC::writeSupportGraph(context, graph.get()); });
    Registry registry;
    zoSLC::registerMessages(registry);
    ReadContext context(registry);
    hy::Reference<zoSLC::SupportStructureGraph> kept;
    zoSLC::addSupportGraphCallback(context, [&](auto graph) { kept = graph; });
    context.openBytes(store.bytes);
    context.run();
    // Between run() and close() the context still holds the graph as well. After close() the
    // reference kept here must be the last one, or objects that nobody kept would live on.
    EXPECT_GT(kept->refCount(), 1);
    context.close();
    EXPECT_EQ(kept->refCount(), 1);
}

// Messages written one by one, to say what a writer never would.
template <class... Messages>
std::string messages(const Messages&... messages)
{
    // Messages are written in argument order, since a fold over the comma runs from left to right.
    // Heads therefore have to be passed before the chunks that refer to them.
    WriteContext context;
    (context.writeMessage(messages), ...);
    context.run();
    return context.bytes();
}

// Fills in the packet header only. Callers add the values themselves, which lets the count and the
// data disagree.
template <class Message>
Message chunk(uint32_t owner, uint32_t first, uint32_t count)
{
    Message message;
    message.mutable_packet()->set_owner(owner);
    message.mutable_packet()->set_first(first);
    message.mutable_packet()->set_count(count);
    return message;
}

PB::Path pathHead(uint32_t ref, uint32_t size)
{
    PB::Path head;
    head.set_ref(ref);
    head.set_size(size);
    return head;
}

PB::PathNode pathNode(uint32_t ref, uint32_t parent, uint32_t path)
{
    PB::PathNode node;
    node.set_ref(ref);
    node.set_parent_ref(parent);
    node.set_path_ref(path);
    return node;
}

// The count in the header and the number of values are independent. Two points need 6 values, so
// passing 5 makes a packet that is too short.
PB::PathPointPacket points(uint32_t owner, uint32_t first, uint32_t count, int values)
{
    auto packet = chunk<PB::PathPointPacket>(owner, first, count);
    for (int i = 0; i < values; ++i)
        packet.add_value(float(i));
    return packet;
}

// Each row is {type, id, id1, id2}: a node uses id, an arc joins id1 to id2. All other columns are
// filled with 0.5.
PB::SupportGraphPacket graphRows(uint32_t owner, const std::vector<std::array<uint32_t, 4>>& rows,
                                 int columns)
{
    auto packet = chunk<PB::SupportGraphPacket>(owner, 0, uint32_t(rows.size()));
    for (const auto& [type, id, id1, id2] : rows) {
        packet.add_type(PB::SupportElementType(type));
        packet.add_node_id(id);
        packet.add_node_id_1(id1);
        packet.add_node_id_2(id2);
        for (auto* column : {packet.mutable_x(), packet.mutable_y(), packet.mutable_z(),
                             packet.mutable_node_radius(), packet.mutable_edge_thickness()})
            column->Add(0.5);
    }
    // Shortens the radius column alone. A limit equal to the number of rows changes nothing, while
    // 1 for two rows leaves the last without a radius.
    while (packet.node_radius_size() > columns)
        packet.mutable_node_radius()->RemoveLast();
    return packet;
}

PB::SupportGraph graphHead(uint32_t ref)
{
    PB::SupportGraph head;
    head.set_ref(ref);
    return head;
}

PB::Slicing slicingHead(uint32_t ref, uint32_t size)
{
    PB::Slicing head;
    head.set_ref(ref);
    head.set_size(size);
    return head;
}

TEST(ContainerStorage, DamagedFilesFailWithNothingWritten)
{
    // Reference 1 is a path in the case that uses this box, so the lookup finds an object, but of
    // the wrong kind.
    PB::Range3 boxOfPath;
    boxOfPath.set_slicing_ref(1);
    // Rows 2 and 3 for a slicing of three, whose last valid row is 2. The start is in range and
    // only the end runs over.
    PB::SlicePacket pastTheEnd = chunk<PB::SlicePacket>(1, 2, 2);
    pastTheEnd.add_path_node_ref(0);
    pastTheEnd.add_path_node_ref(0);
    PB::VertexPacket vertices = chunk<PB::VertexPacket>(1, 0, 1);
    vertices.add_vertices(3);
    PB::SupportRegions regions;
    regions.set_ref(1);
    regions.set_vertex_count(1);

    // Each case breaks a single rule. In "a chunk read twice" rows 1 and 2 come twice, which adds
    // up to the declared 4 although rows 0 and 3 are missing, so adding up counts is not enough to
    // find it. The two sizes beyond the file announce far more data than the bytes could hold, and
    // the larger one does not even fit a signed 32-bit int.
    const struct {
        const char* fault;
        std::string bytes;
    } cases[] = {
        {"unknown owner", messages(pathHead(1, 4), points(2, 0, 1, 3))},
        {"owner of another kind", messages(pathHead(1, 4), vertices)},
        {"slicing that is a path", messages(pathHead(1, 4), boxOfPath)},
        {"chunk past the size", messages(pathHead(1, 4), points(1, 3, 2, 6))},
        {"chunk past its slicing", messages(slicingHead(1, 3), pastTheEnd)},
        {"too few values", messages(pathHead(1, 4), points(1, 0, 2, 5))},
        {"points that no chunk carries", messages(pathHead(1, 4), points(1, 0, 2, 6))},
        {"a chunk read twice", messages(pathHead(1, 4), points(1, 1, 2, 6), points(1, 1, 2, 6))},
        {"size beyond the file", messages(pathHead(1, 1u << 30))},
        {"vertices beyond the file", messages(slicingHead(1, 4000000000u))},
        {"own parent", messages(pathHead(1, 0), pathNode(2, 2, 1))},
        {"parent without path", messages(pathNode(2, 0, 0), pathNode(3, 2, 0))},
        {"unknown parent", messages(pathHead(1, 0), pathNode(3, 7, 1))},
        {"arc between undeclared nodes",
         messages(graphHead(1), graphRows(1, {{1, 4, 0, 0}, {7, 0, 4, 5}}, 2))},
        {"short graph column",
         messages(graphHead(1), graphRows(1, {{1, 4, 0, 0}, {2, 5, 0, 0}}, 1))},
        {"head numbered 0", messages(graphHead(0))},
        {"regions without their arrays", messages(regions)},
    };
    for (const auto& [fault, bytes] : cases) {
        const ReadBack back = read(bytes);
        EXPECT_TRUE(back.error) << fault;
        // A head whose object was refused reaches no callback, not even as null.
        const auto allSet = [](const auto& found) {
            return std::all_of(found.begin(), found.end(), [](const auto& p) { return bool(p); });
        };
        EXPECT_TRUE(allSet(back.slicings) && allSet(back.regions) && allSet(back.graphs)) << fault;
        // A graph may have reached its callback before the fault was found, but then none of its
        // arcs may have been added.
        for (const auto& graph : back.graphs)
            EXPECT_EQ(graph->arcCount(), 0u) << fault;
    }
}

TEST(ContainerStorage, UnknownRowsAndSelfContainedNodesAreRead)
{
    // Types 0 and 12 stand for no known row and are skipped. Type 5 becomes a node of type 4 and
    // type 9 an arc of type 2, here from node 9 to itself. The path node has number 0 and no path,
    // so its unknown parent 5 is no error, unlike that of the numbered node in the damaged files.
    const std::string bytes = messages(
        graphHead(1), graphRows(1, {{0, 0, 0, 0}, {5, 9, 0, 0}, {12, 0, 0, 0}, {9, 0, 9, 9}}, 4),
        pathNode(0, 5, 0));
    const ReadBack back = read(bytes);
    ASSERT_FALSE(back.error) << back.error.message();
    ASSERT_EQ(back.graphs.size(), 1u);
    const auto& graph = *back.graphs[0];
    ASSERT_EQ(graph.nodeCount(), 1u);
    ASSERT_EQ(graph.arcCount(), 1u);
    EXPECT_THAT(
        describe(graph),
        ElementsAre("4 0.5,0.5,0.5 r0.5", "4 0.5,0.5,0.5 r0.5 -> 4 0.5,0.5,0.5 r0.5 type 2 t0.5"));
}

TEST(ContainerStorage, EveryDamageOfARealFileFailsOrReadsCleanly)
{
    const auto slicing = stored::slicing();
    const auto regions = stored::regions();
    const auto graph = stored::graph(40);
    const Store store = write([&](WriteContext& context) {
        zoSLC::writeSlicing(context, slicing.get());
        zoSLC::writeSupportRegions(context, regions.get());
        zoSLC::writeSupportGraph(context, graph.get());
    });
    // The untouched file must read without error first, or the failures expected below would prove
    // nothing.
    ASSERT_FALSE(read(store.bytes).error);
    // Under the sanitizers a fault shows as a crash.
    for (size_t at = 0; at < store.bytes.size(); at += 7) {
        std::string damaged = store.bytes;
        // Flips four bits, so the byte always changes.
        damaged[at] = char(damaged[at] ^ 0x5a);
        // The outcome is left open, because a changed coordinate still makes a valid file. A
        // shortened file must fail at each length tried, including the empty one at 0.
        read(damaged);
        EXPECT_TRUE(read(store.bytes.substr(0, at)).error) << at;
    }
}

} // namespace
