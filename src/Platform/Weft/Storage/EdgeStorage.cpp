/*
 * Saves and loads edge chains and boundary sets in two forms: messages in a chunk store, and plain
 * runs of 32-bit numbers in Satchel. Both pass through shared helpers that turn edges into face
 * and index pairs and back. The readers check counts and edge indices, and report damage through
 * the context's fail.
 */
#include "Weft/Storage/EdgeStorage.h"

#include "Weft/Storage/Weft.pb.h"

namespace zoWFT {
namespace {

constexpr size_t kEdgeBytes = 2 * sizeof(uint32_t); // in a packet

// Appends to the message's two columns, so writeBoundaries can call it once for each loop and the
// loops lie end to end.
template <class Message>
void setEdges(const std::vector<EdgeID>& edges, Message& message)
{
    for (const EdgeID& edge : edges) {
        message.add_faces(edge.face);
        message.add_indices(edge.index);
    }
}

// Edges [begin, end) of the message's columns.
template <class Message>
std::vector<EdgeID> edgesOf(const Message& message, int begin, int end)
{
    std::vector<EdgeID> edges;
    edges.reserve(size_t(end - begin));
    for (int i = begin; i < end; ++i)
        edges.push_back({message.faces(i), message.indices(i)});
    return edges;
}

// The columns must be equally long, because edgesOf reads both at the same position. A triangle's
// edges are numbered 0 to 2.
template <class Message>
bool hasValidEdges(const Message& message)
{
    if (message.faces_size() != message.indices_size())
        return false;
    for (uint32_t index : message.indices()) {
        if (index > 2)
            return false;
    }
    return true;
}

// The destructor's body is empty; its capture is what matters, as it holds a reference to the
// object for as long as the context keeps the destructor.
template <class T>
void hold(orvn::Chunkstore::ReadContext& context, uint32_t number, hy::Reference<T> object)
{
    context.createRef(number, object.get());
    context.addDestructor([object] {});
}

void readEdgeChain(orvn::Chunkstore::ReadContext& context, const orvn::WeftPB::EdgeChain& message)
{
    if (!hasValidEdges(message))
        return context.fail("An edge chain is damaged");
    hold(context, message.ref(), hy::make<EdgeChain>(edgesOf(message, 0, message.faces_size())));
}

void readBoundaries(orvn::Chunkstore::ReadContext& context, const orvn::WeftPB::Boundaries& message)
{
    if (!hasValidEdges(message))
        return context.fail("A boundary set is damaged");
    std::vector<Boundaries::Loop> loops;
    int begin = 0;
    for (uint32_t size : message.loop_sizes()) {
        // Since each earlier size fitted, begin never passes the end and the difference is not
        // negative. This check also keeps the conversion to int and the sum below from
        // overflowing. With 7 edges and sizes 3 and 5, the second fails, as only 4 are left.
        if (size > uint32_t(message.faces_size() - begin))
            return context.fail("A boundary set is damaged");
        loops.push_back(edgesOf(message, begin, begin + int(size)));
        begin += int(size);
    }
    // Edges that belong to no loop are damage too: sizes 3 and 3 over 7 edges leave one over.
    if (begin != message.faces_size())
        return context.fail("A boundary set is damaged");
    hold(context, message.ref(), hy::make<Boundaries>(std::move(loops)));
}

void writeEdgeArray(ioWriteContext& context, const std::vector<EdgeID>& edges)
{
    context.writeUInt32(uint32_t(edges.size()));
    for (const EdgeID& edge : edges) {
        context.writeUInt32(edge.face);
        context.writeUInt32(edge.index);
    }
}

std::vector<EdgeID> readEdgeArray(ioReadContext& context)
{
    // The count is checked against the bytes that an edge takes before it sizes the vector.
    std::vector<EdgeID> edges(context.checkCount(context.readUInt32(), kEdgeBytes));
    for (EdgeID& edge : edges) {
        edge.face = context.readUInt32();
        edge.index = context.readUInt32();
        if (edge.index > 2)
            context.fail("An edge is damaged");
    }
    // The loop runs on after a bad index, so the whole array is dropped here and callers never get
    // part of one.
    return context.failed() ? std::vector<EdgeID>() : edges;
}

} // namespace

void writeEdgeChain(orvn::Chunkstore::WriteContext& context, hy::Reference<EdgeChain> chain)
{
    // The writer captures the reference, not a bare pointer, so the chain lives at least as long
    // as the writer does.
    context.addWriter2([chain](orvn::Chunkstore::WriteContext& context) {
        orvn::WeftPB::EdgeChain message;
        message.set_ref(context.createRef(chain.get()));
        setEdges(chain->data(), message);
        context.writeMessage(message);
    });
}

void writeBoundaries(orvn::Chunkstore::WriteContext& context, hy::Reference<Boundaries> boundaries)
{
    context.addWriter2([boundaries](orvn::Chunkstore::WriteContext& context) {
        orvn::WeftPB::Boundaries message;
        // The number stored here is the one under which readBoundaries registers the loaded
        // object, so that other data can refer to it.
        message.set_ref(context.createRef(boundaries.get()));
        for (const Boundaries::Loop& loop : boundaries->loops()) {
            message.add_loop_sizes(uint32_t(loop.size()));
            setEdges(loop, message);
        }
        context.writeMessage(message);
    });
}

// Ties each message type to its reader; a type written by this code needs an entry here to be
// loaded by it.
void registerMessages(orvn::Chunkstore::Registry& registry)
{
    registry.add<orvn::WeftPB::EdgeChain>(&readEdgeChain);
    registry.add<orvn::WeftPB::Boundaries>(&readBoundaries);
}

namespace Satchel {

void writeEdgeChainData(ioWriteContext& context, const EdgeChain* chain)
{
    writeEdgeArray(context, chain->data());
}

void readEdgeChainData(ioReadContext& context, EdgeChain* chain)
{
    // Replaces what the chain held, and leaves it empty if reading failed.
    chain->data() = readEdgeArray(context);
}

void writeBoundariesData(ioWriteContext& context, const Boundaries& boundaries)
{
    // The number of loops comes first, then each loop as its own edge count and its pairs. One
    // loop of 3 edges takes 1 + 1 + 6 = 8 numbers.
    context.writeUInt32(uint32_t(boundaries.size()));
    for (const Boundaries::Loop& loop : boundaries.loops())
        writeEdgeArray(context, loop);
}

hy::Reference<Boundaries> readBoundariesData(ioReadContext& context)
{
    // An empty loop still takes its count.
    std::vector<Boundaries::Loop> loops(context.checkCount(context.readUInt32(), sizeof(uint32_t)));
    for (Boundaries::Loop& loop : loops)
        loop = readEdgeArray(context);
    // After a failure the result is an empty set, not a null reference.
    return hy::make<Boundaries>(context.failed() ? std::vector<Boundaries::Loop>()
                                                 : std::move(loops));
}

} // namespace Satchel

} // namespace zoWFT
