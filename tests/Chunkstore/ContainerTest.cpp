/*
 * Tests a container of messages written by a WriteContext and handed back by a ReadContext to the
 * handlers in a Registry. A writer queues callbacks and runs them to get bytes or a file; a reader
 * opens these, runs once and reports how it went when closed. What open, run and close return is
 * true on failure, so EXPECT_FALSE here means success. Objects are linked by numbers, with 0 for
 * none, and the later tests cover damaged input, wrong types and cleanup.
 */
#include "Chunkstore/Chunkstore.pb.h"
#include "Chunkstore/ReadContext.h"
#include "Chunkstore/WriteContext.h"
#include "Support/TemporaryDirectory.h"

#include <gmock/gmock.h>

namespace {

using namespace orvn::Chunkstore;
using ::testing::ElementsAre;
using Header = orvn::ChunkstorePB::Packet;

// Any small message would do; these three numbers make it easy to tell which one came back.
Header header(uint32_t owner, uint32_t first, uint32_t count)
{
    Header packet;
    packet.set_owner(owner);
    packet.set_first(first);
    packet.set_count(count);
    return packet;
}

std::string written(const std::function<void(WriteContext&)>& queue)
{
    // The queue callback may add writers or write messages directly; either way the bytes are
    // complete only after run().
    WriteContext context;
    queue(context);
    EXPECT_FALSE(context.run());
    return context.bytes();
}

// The headers read back, or the failure.
std::string readBack(const std::string& bytes, std::vector<std::string>* seen = nullptr)
{
    Registry registry;
    registry.add<Header>([&](ReadContext&, const Header& packet) {
        if (seen)
            seen->push_back(std::to_string(packet.owner()) + ":" + std::to_string(packet.first()) +
                            "+" + std::to_string(packet.count()));
    });
    ReadContext context(registry);
    context.openBytes(bytes);
    // The result is not needed here, because close() still reports a failure of the run. Its
    // message is empty on success.
    context.run();
    return context.close().message();
}

TEST(Container, WritersRunInQueueOrderAndTheirMessagesReadBackInOrder)
{
    std::vector<std::string> order;
    // Only the addresses matter, as keys for the numbers; the values are not read.
    const int objects[2] = {};
    const std::string bytes = written([&](WriteContext& context) {
        context.addWriter2([&](WriteContext& context) {
            order.push_back("head");
            context.writeMessage(header(context.createRef(&objects[0]), 0, 0));
        });
        // A chunk writer is called again, with the call number counting up, for as long as it sets
        // more. Here calls 0, 1 and 2 happen, and the last clears it.
        context.addWriter([&](WriteContext& context, int call, bool& more) {
            order.push_back("chunk " + std::to_string(call));
            context.writeMessage(header(context.ref(&objects[0]), 0, 1));
            more = call < 2;
        });
        // Queued before the last writer but run after it, since destructors wait until all writers
        // are done.
        context.addDestructor([&] { order.push_back("destructor"); });
        context.addWriter2([&](WriteContext& context) {
            order.push_back("late");
            // An object that has no number yet gives 0, just like null, and asking does not create
            // one.
            EXPECT_EQ(context.ref(nullptr), 0u);
            EXPECT_EQ(context.ref(&objects[1]), 0u);
            EXPECT_NE(context.createRef(&objects[1]), context.ref(&objects[0]));
        });
    });
    EXPECT_THAT(order, ElementsAre("head", "chunk 0", "chunk 1", "chunk 2", "late", "destructor"));

    std::vector<std::string> seen;
    EXPECT_EQ(readBack(bytes, &seen), "");
    // The first number given out is 1, and the later chunks refer to the same object by it.
    EXPECT_THAT(seen, ElementsAre("1:0+0", "1:0+1", "1:0+1", "1:0+1"));
}

TEST(Container, EveryHandlerOfANameGetsTheMessageInTheOrderAdded)
{
    const std::string bytes =
        written([](WriteContext& context) { context.writeMessage(header(1, 2, 3)); });
    Registry registry;
    // The handlers below capture their own number by value, since the loop variable is gone when
    // they are called.
    std::vector<int> calls;
    for (int handler : {1, 2})
        registry.add<Header>(
            [&, handler](ReadContext&, const Header&) { calls.push_back(handler); });
    ReadContext context(registry);
    context.openBytes(bytes);
    EXPECT_FALSE(context.run());
    EXPECT_THAT(calls, ElementsAre(1, 2));
    // A context reads only once: a second run fails and hands nothing on again.
    EXPECT_TRUE(context.run()) << "a second run";
    EXPECT_THAT(calls, ElementsAre(1, 2));
}

TEST(Container, NumbersResolveOnlyToWhatTheyWereRecordedFor)
{
    Registry registry;
    ReadContext context(registry);
    int number = 0;
    double other = 0;
    context.createRef(5, &number);
    context.createRef(6, &other);
    // Zero means no object, so it gives null without marking the context as failed.
    EXPECT_EQ(context.resolve<int>(0), nullptr);
    EXPECT_EQ(context.resolve<int>(5), &number);
    // This lookup takes no type, so it finds the double that resolve<int> refuses below.
    EXPECT_EQ(context.doResolveRef(6), &other);
    EXPECT_FALSE(context.failed());

    EXPECT_EQ(context.resolve<int>(6), nullptr);
    EXPECT_TRUE(context.failed());
    // A fresh context, because the first has already failed and could not show that an unknown
    // number fails too.
    ReadContext unknown(registry);
    EXPECT_EQ(unknown.resolve<int>(9), nullptr);
    EXPECT_TRUE(unknown.failed());
}

TEST(Container, DestructorsRunOnceWhenReadingEnds)
{
    Registry registry;
    int runs = 0;
    {
        ReadContext context(registry);
        context.addDestructor([&] { ++runs; });
        // Closing twice and then leaving the scope are three chances to run the destructor, and
        // only the first may do so.
        context.close();
        context.close();
    }
    EXPECT_EQ(runs, 1);
    {
        // Here close() is never called, so the context's own end has to run it.
        ReadContext context(registry);
        context.addDestructor([&] { ++runs; });
    }
    EXPECT_EQ(runs, 2);
}

TEST(Container, ADamagedFileFailsCleanly)
{
    const std::string bytes = written([](WriteContext& context) {
        for (uint32_t i = 0; i < 3; ++i)
            context.writeMessage(header(i + 1, 0, 10));
    });
    // The undamaged bytes must read first, or the failures below would prove nothing.
    ASSERT_EQ(readBack(bytes), "");
    EXPECT_NE(readBack(""), "");
    EXPECT_NE(readBack("not a container at all"), "");
    EXPECT_NE(readBack(bytes + "x"), "");
    // Every cut and every changed byte either reads or fails; none may crash or read past the end.
    for (size_t size = 0; size < bytes.size(); ++size)
        EXPECT_NE(readBack(bytes.substr(0, size)), "") << size;
    // Flips all eight bits of one byte at a time. The result is ignored because some changes may
    // still leave a readable file.
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::string damaged = bytes;
        damaged[at] = char(~damaged[at]);
        readBack(damaged);
    }
}

TEST(Container, AMessageThatDoesNotParseIsNotHandedOn)
{
    // A varint that never ends.
    const std::string bytes = written([](WriteContext& context) {
        // The tag 0x08 opens field 1 as a varint, and both 0xff bytes promise a further byte that
        // is not there. The name is the one the handler below is registered for, so only the parse
        // can keep the message from it.
        context.doWriteMessage("orvn.ChunkstorePB.Packet", "\x08\xff\xff", nullptr);
    });
    bool handed = false;
    Registry registry;
    registry.add<Header>([&](ReadContext&, const Header&) { handed = true; });
    ReadContext context(registry);
    context.openBytes(bytes);
    EXPECT_TRUE(context.run());
    EXPECT_FALSE(handed);
}

TEST(Container, FilesAreReplacedWhole)
{
    TemporaryDirectory folder;
    const std::string path = folder / "store.chunks";
    WriteContext writer;
    // Closing before a run is a failure, yet the same context can still be opened and used
    // afterwards.
    EXPECT_TRUE(writer.close()) << "closed before it ran";
    writer.open(path);
    writer.writeMessage(header(4, 5, 6));
    EXPECT_FALSE(writer.run());
    EXPECT_FALSE(writer.close());

    Registry registry;
    std::vector<uint32_t> owners;
    registry.add<Header>(
        [&](ReadContext&, const Header& packet) { owners.push_back(packet.owner()); });
    ReadContext reader(registry);
    EXPECT_FALSE(reader.open(path));
    EXPECT_FALSE(reader.run());
    EXPECT_THAT(owners, ElementsAre(4));

    ReadContext missing(registry);
    EXPECT_TRUE(missing.open(folder / "missing"));
    // Running after a failed open must fail as well, so a caller that checks only the run still
    // learns of it.
    EXPECT_TRUE(missing.run());
}

} // namespace
