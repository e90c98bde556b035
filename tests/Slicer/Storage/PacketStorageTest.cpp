/*
 * Writes support regions and support graphs to an in-memory packet stream, reads them back and
 * compares both sides as text, since what is read are new objects. writeStream turns the packets
 * of a callback into bytes, and readStream turns bytes into the objects that the reader's client
 * holds at the end, along with the failure flag. The other tests damage or cut such a stream, or
 * write packets field by field, to reach contents such as unknown types, arcs without an end and
 * counts beyond the data.
 */
#include "Keel/IO/LinearPackets.h"
#include "Keel/IO/SimpleIO.h"
#include "Keel/OS/MemoryIOStream.h"
#include "Slicer/Storage/StoredObjects.h"
#include "Slicer/Storage/SupportPackets.h"

#include <gmock/gmock.h>

namespace {

using stored::describe;
using Write = std::function<void(ioWriteContext&)>;

// Runs the callback between startFile and endFile, so the bytes form a complete stream around
// whatever packets it writes. A write failure is reported with EXPECT because ASSERT cannot be
// used in a function that returns a value.
std::string writeStream(const Write& packets)
{
    hyOS::MemoryIOStream memory;
    ioBufferedStreamOutput output(memory);
    ioSimpleWriter<ioClientWriteContext> writer(output);
    writer.initialize(ioWriteMethod::Tagged);
    writer.context().startFile();
    packets(writer.context());
    writer.context().endFile();
    // The output is buffered and outlives the call to bytes() below, so without this flush the end
    // of the stream could be missing from the result.
    output.flush();
    EXPECT_FALSE(writer.context().failed());
    return memory.bytes();
}

struct ReadBack {
    hy::Reference<zoSLC::SupportRegions> regions;
    hy::Reference<zoSLC::SupportStructureGraph> graph;
    // True from the start, so that the empty result returned when the reader cannot be initialized
    // counts as a failed read.
    bool failed = true;
};

ReadBack readStream(const std::string& bytes)
{
    hyOS::MemoryIOStream memory(bytes);
    ioBufferedStreamInput input(memory);
    ioSimpleReader<zoSLC::ReadInterface> reader(input);
    if (!reader.initialize())
        return {};
    // Binds the packet types to this reader's client, which is where the objects read end up. It
    // has to be connected before readFile, which needs the types to recognise the packets.
    reader.registry().sigRegisterTypes.addCallback([&](ioSimplePacketRegistry& registry) {
        zoSLC::Satchel::registerTypes(registry, &reader.client());
    });
    reader.context().readFile(reader.client());
    return {reader.client().supportRegions, reader.client().supportGraph,
            reader.context().failed()};
}

TEST(PacketStorage, SupportRegionsReadBackEqual)
{
    // The second object is empty; it must still come back as an object and not as null.
    for (const auto& regions : {stored::regions(), hy::make<zoSLC::SupportRegions>()}) {
        const ReadBack back = readStream(writeStream([&](ioWriteContext& context) {
            zoSLC::Satchel::writeSupportRegions(context, regions.get());
        }));
        ASSERT_FALSE(back.failed);
        ASSERT_TRUE(back.regions);
        // The face set stored without boundaries keeps none, so they are still computed.
        EXPECT_EQ(describe(*back.regions), describe(*regions));
    }
}

TEST(PacketStorage, TheLastGraphOfAStreamIsKeptWithItsThicknesses)
{
    // The sizes differ, so keeping the first graph or merging both would change the text compared
    // below.
    const auto first = stored::graph(5);
    const auto second = stored::graph(1000);
    const ReadBack back = readStream(writeStream([&](ioWriteContext& context) {
        zoSLC::Satchel::writeSupportGraph(context, first.get());
        zoSLC::Satchel::writeSupportGraph(context, second.get());
    }));
    ASSERT_FALSE(back.failed);
    ASSERT_TRUE(back.graph);
    EXPECT_EQ(describe(*back.graph), describe(*second));
}

// Flips the highest and lowest bit of one byte in five, a single byte per read, so 0x00 becomes
// 0x81. Such a stream may still read, because the changed value can be a valid one; then the graph
// must at least not have gained arcs. Cutting the stream at the same offsets always loses at least
// one byte and must fail, down to offset 0, where nothing is left.
TEST(PacketStorage, EveryDamageFailsOrReadsCleanly)
{
    const auto regions = stored::regions();
    const auto graph = stored::graph(30);
    const std::string bytes = writeStream([&](ioWriteContext& context) {
        zoSLC::Satchel::writeSupportRegions(context, regions.get());
        zoSLC::Satchel::writeSupportGraph(context, graph.get());
    });
    // Without this, the failures expected below could come from a stream that never read at all.
    ASSERT_FALSE(readStream(bytes).failed);
    for (size_t at = 0; at < bytes.size(); at += 5) {
        std::string damaged = bytes;
        damaged[at] = char(damaged[at] ^ 0x81);
        const ReadBack back = readStream(damaged);
        if (back.graph && !back.failed) {
            EXPECT_LE(back.graph->arcCount(), graph->arcCount()) << at;
        }
        EXPECT_TRUE(readStream(bytes.substr(0, at)).failed) << at;
    }
}

} // namespace

namespace {

TEST(PacketStorage, NodesOfUnknownTypeAndArcsToThemAreSkipped)
{
    // The identifier doubles as the z coordinate, so the expected text shows which node was kept:
    // identifier 4 gives "1,2,4".
    const auto node = [](ioWriteContext& context, int32_t id, int32_t type) {
        context.startSubPacket();
        context.writeInt32(id);
        context.writeInt32(type);
        hyLinear::writePoint(context, {1, 2, double(id)});
        context.writeDouble(0.5);
        context.endSubPacket();
    };
    const auto arc = [](ioWriteContext& context, int32_t type, int32_t from, int32_t to) {
        context.startSubPacket();
        context.writeInt32(type);
        context.writeInt32(from);
        context.writeInt32(to);
        context.writeDouble(0.25);
        context.endSubPacket();
    };
    const ReadBack back = readStream(writeStream([&](ioWriteContext& context) {
        context.startPacket(zoSLC::PF_SUPPORT_GRAPH, nullptr);
        context.startSubPacket();
        // The count includes the node that will be skipped, as its sub-packet still follows.
        context.writeInt32(3);
        node(context, 4, 0);
        // Type 9 is not a node type, so node 6 is dropped and the arc from 4 to 6 below loses its
        // end.
        node(context, 6, 9);
        node(context, 8, 4);
        context.endSubPacket();
        context.startSubPacket();
        context.writeInt32(3);
        arc(context, 0, 4, 8);
        arc(context, 0, 4, 6);
        // Both ends exist here; the arc must go because of its type 3 alone.
        arc(context, 3, 4, 8);
        context.endSubPacket();
        context.endPacket();
    }));
    ASSERT_FALSE(back.failed);
    ASSERT_TRUE(back.graph);
    // The multiset iterates in sorted order. The arc's line begins with the whole text of node 4,
    // so it comes right after that node and before node 8.
    EXPECT_THAT(describe(*back.graph),
                testing::ElementsAre("0 1,2,4 r0.5", "0 1,2,4 r0.5 -> 4 1,2,8 r0.5 type 0 t0.25",
                                     "4 1,2,8 r0.5"));
}

TEST(PacketStorage, CountsThatThePacketCannotHoldFailTheRead)
{
    // Each packet announces far more items than follow, which must not be made or read for.
    const std::pair<const char*, Write> cases[] = {
        {"vertices",
         [](ioWriteContext& context) {
             context.startPacket(zoSLC::PF_SUPPORT_REGIONS, nullptr);
             context.startSubPacket();
             context.writeUInt32(UINT32_MAX);
             context.endSubPacket();
             context.endPacket();
         }},
        {"edge chains",
         [](ioWriteContext& context) {
             context.startPacket(zoSLC::PF_SUPPORT_REGIONS, nullptr);
             context.startSubPacket();
             // An empty vertex block lets the read get past the vertices, so that the count of
             // edge chains is what stops it.
             context.writeUInt32(0);
             context.writeUInt32Array(nullptr, 0);
             context.endSubPacket();
             context.startSubPacket();
             context.writeUInt32(UINT32_MAX);
             context.endSubPacket();
             context.endPacket();
         }},
        {"nodes",
         [](ioWriteContext& context) {
             context.startPacket(zoSLC::PF_SUPPORT_GRAPH, nullptr);
             context.startSubPacket();
             // Node counts are signed in this packet, so this is the largest one it can announce.
             context.writeInt32(INT32_MAX);
             context.endSubPacket();
             context.endPacket();
         }},
    };
    for (const auto& [name, packet] : cases)
        EXPECT_TRUE(readStream(writeStream(packet)).failed) << name;
}

} // namespace
