/*
 * Writes packets into memory and reads them back, in the plain and the tagged form, to check what
 * a reader accepts. Both helpers take a function for the content: writeStream calls it between the
 * start and the end of the file, and readStream calls its own for each "known" packet. Mistakes
 * and damage show as a failed context, which the helpers turn into an empty text or false.
 */
#include "Keel/IO/LinearPackets.h"
#include "Keel/IO/SimpleIO.h"
#include "Keel/OS/MemoryIOStream.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using Write = std::function<void(ioWriteContext&)>;
using Read = std::function<void(ioReadContext&)>;

struct KnownPacket : ioPacketType {
    explicit KnownPacket(Read body) : ioPacketType("known"), body(std::move(body)) {}
    void read(ioReadContext& context) override { body(context); }

    Read body;
};

// Empty when the context has failed.
std::string writeStream(ioWriteMethod method, const Write& packets)
{
    hyOS::MemoryIOStream memory;
    ioBufferedStreamOutput output(memory);
    ioSimpleWriter<ioClientWriteContext> writer(output);
    writer.initialize(method);
    writer.context().startFile();
    packets(writer.context());
    writer.context().endFile();
    // The output is buffered, so the bytes are complete in memory only after this.
    output.flush();
    return writer.context().failed() ? "" : memory.bytes();
}

bool readStream(const std::string& bytes, const Read& knownPacket)
{
    hyOS::MemoryIOStream memory(bytes);
    ioBufferedStreamInput input(memory);
    ioSimpleReader<ioClientReadContext> reader(input);
    if (!reader.initialize())
        return false;
    // Added before readFile, which needs the type to hand "known" packets to the given function.
    reader.registry().sigRegisterTypes.addCallback([&](ioSimplePacketRegistry& registry) {
        registry.supportedType(std::make_unique<KnownPacket>(knownPacket));
    });
    reader.context().readFile(reader.client());
    return !reader.context().failed();
}

void writeSample(ioWriteContext& context)
{
    const uint32_t ids[] = {7, 0xFFFFFFFF};
    // No type is registered under this name, so the reader has to pass over the packet to reach
    // the next one.
    context.startPacket("unknown", nullptr);
    context.writeString("skipped whole");
    context.endPacket();

    context.startPacket("known", ids);
    context.startSubPacket();
    context.writeInt32(2);
    context.writeUInt32Array(ids, 2);
    context.writeDouble(0.5);
    context.endSubPacket();
    // The length is given because the zero byte would otherwise end the text after "a". The 3e300
    // below is too large for a float.
    context.writeString(std::string("a\0b", 3));
    hyLinear::writePoint(context, {0.1, -2, 3e300});
    context.endPacket();
}

// Reads in the order in which writeSample writes. The double at the end of the sub-packet is left
// unread, and endSubPacket must skip it.
struct Sample {
    void operator()(ioReadContext& context)
    {
        context.startSubPacket();
        // The count comes from the stream, so it is checked against the size of an element before
        // memory is taken for it.
        ids.resize(context.checkCount(context.readInt32(), sizeof(uint32_t)));
        context.readUInt32Array(ids.data(), ids.size());
        context.endSubPacket();
        text = context.readString();
        point = hyLinear::readPoint(context);
    }

    std::vector<uint32_t> ids;
    std::string text;
    hyLinear::Point point;
};

} // namespace

TEST(Packets, ReadBackSkippingWhatTheReaderDoesNotKnow)
{
    for (ioWriteMethod method : {ioWriteMethod::Plain, ioWriteMethod::Tagged}) {
        Sample sample;
        // std::ref is needed because Read copies what it is given, and the results would end up in
        // the copy.
        EXPECT_TRUE(readStream(writeStream(method, writeSample), std::ref(sample)));
        EXPECT_THAT(sample.ids, testing::ElementsAre(7, 0xFFFFFFFF));
        EXPECT_EQ(sample.text, std::string("a\0b", 3));
        EXPECT_EQ(sample.point, hyLinear::Point(0.1, -2, 3e300));
    }
}

TEST(Packets, ACutStreamFailsAndNoCountIsBelieved)
{
    const std::string bytes = writeStream(ioWriteMethod::Plain, writeSample);
    for (size_t i = 0; i < bytes.size(); ++i) {
        EXPECT_FALSE(readStream(bytes.substr(0, i), Sample())) << i;
        // In the high byte of a count these make a huge or a negative number. The result of the
        // read is not checked, since a changed letter or digit can go unnoticed; only the sizes
        // are bounded.
        for (char damage : {'\x7f', '\xff'}) {
            Sample sample;
            readStream(std::string(bytes).replace(i, 1, 1, damage), std::ref(sample));
            EXPECT_LT(sample.ids.size() + sample.text.size(), bytes.size()) << i;
        }
    }
}

TEST(Packets, AReaderCannotStrayFromWhatWasWritten)
{
    EXPECT_FALSE(readStream(writeStream(ioWriteMethod::Plain, writeSample), [](auto& context) {
        // The sub-packet holds 4 + 2 * 4 + 8 = 20 bytes and six floats take 24, so the read must
        // fail although the packet itself goes on.
        float pastTheSubPacket[6];
        context.startSubPacket();
        context.readFloatArray(pastTheSubPacket, 6);
    }));
    EXPECT_FALSE(readStream(writeStream(ioWriteMethod::Tagged, writeSample), [](auto& context) {
        context.startSubPacket();
        // The value was written as a signed 2. Asking for an unsigned one must fail and give 0.
        EXPECT_EQ(context.readUInt32(), 0u);
    }));
}

TEST(Packets, ReferencesLeadToTheObjectsThatWereRead)
{
    // Only the addresses of these matter, as identities of the objects; their values are never
    // used.
    int written[3], read[3];
    const std::string bytes = writeStream(ioWriteMethod::Plain, [&](ioWriteContext& context) {
        for (int& object : written) {
            context.startPacket("known", &object);
            context.writeReference(&object == written ? nullptr : &object - 1);
            context.endPacket();
        }
    });
    std::vector<void*> references;
    EXPECT_TRUE(readStream(bytes, [&](ioReadContext& context) {
        // One reference is stored for each packet, so the size is the index of the current one.
        // Registering the object lets the next packet's reference lead to it: the second packet
        // gets &read[0].
        context.setObject(&read[references.size()]);
        references.push_back(context.readReference());
    }));
    EXPECT_THAT(references, testing::ElementsAre(nullptr, &read[0], &read[1]));
}

TEST(Packets, WritingOutOfTurnFails)
{
    // In turn: a packet inside a packet, a sub-packet left open, one ended without a start, and a
    // reference to an object that no packet was started for.
    const Write mistakes[] = {
        [](auto& context) { context.startPacket("nested", nullptr); },
        [](auto& context) { context.startSubPacket(); },
        [](auto& context) { context.endSubPacket(); },
        [](auto& context) { context.writeReference(&context); },
    };
    for (const Write& mistake : mistakes) {
        const auto packet = [&](ioWriteContext& context) {
            context.startPacket("known", nullptr);
            mistake(context);
            context.endPacket();
        };
        EXPECT_EQ(writeStream(ioWriteMethod::Plain, packet), "");
    }
}
