/*
 * Loads one packet at a time into m_packet, finds its type by name and lets that type draw values
 * from memory. m_position moves through the packet, while m_blockEnds holds the end of each open
 * block; every read is checked against the innermost one. All the typed reads come down to take(),
 * which advances the position or fails the context.
 */
#include "Keel/IO/ReadContext.h"

#include "Keel/IO/PacketRegistry.h"

#include <cstring>

using namespace ioPacketFormat;

ioReadContext::ioReadContext(ioBufferedStreamInput& input, ioWriteMethod method,
                             ioPacketRegistry& registry)
    : ioContext(input, method, registry), m_input(input)
{}

void ioReadContext::readFile(ioClientReadContext& client)
{
    m_registry.requestTypes();
    while (!failed()) {
        // A failed read also gives 0 and so ends the loop; getStatus() tells the two cases apart.
        const unsigned char nameLength = m_input.readChar();
        if (nameLength == kEndOfPackets)
            return;
        readPacket(m_input.readBytes(nameLength), client);
    }
}

void ioReadContext::readPacket(const std::string& name, ioClientReadContext& client)
{
    BlockSize size = 0;
    m_input.readData(&size, sizeof size);
    m_packet = m_input.readBytes(size);
    // Skipped packets get an entry too, because references count every packet in the stream.
    m_objects.push_back(nullptr);

    ioPacketType* type = m_registry.findType(name);
    // The whole packet has been taken from the input by now, so returning is enough to skip it.
    if (!type || failed())
        return;
    m_position = 0;
    m_blockEnds.assign(1, m_packet.size());
    client.prePacketRead();
    type->read(*this);
    client.postPacketRead();
    // With no block open, bytesLeft() is 0 and a read between packets fails.
    m_blockEnds.clear();
}

void ioReadContext::setObject(void* object)
{
    if (!m_objects.empty())
        m_objects.back() = object;
}

void ioReadContext::startSubPacket()
{
    // The size is read first, then checked against what follows it. With 20 bytes left in a plain
    // stream, the field takes 4, and a size of up to 16 is accepted, so a sub-packet cannot
    // outgrow its parent.
    const size_t size = checkCount(readScalar<BlockSize>(Kind::SubPacket), 1);
    m_blockEnds.push_back(m_position + size);
}

void ioReadContext::endSubPacket()
{
    // The first entry is the packet itself, which only readPacket() closes.
    if (m_blockEnds.size() < 2)
        return fail("A sub-packet was ended that was not started");
    m_position = m_blockEnds.back();
    m_blockEnds.pop_back();
}

bool ioReadContext::readBool()
{
    return readScalar<uint8_t>(Kind::Bool) != 0;
}

int32_t ioReadContext::readInt32()
{
    return readScalar<int32_t>(Kind::Int32);
}

uint32_t ioReadContext::readUInt32()
{
    return readScalar<uint32_t>(Kind::UInt32);
}

float ioReadContext::readFloat()
{
    return readScalar<float>(Kind::Float);
}

double ioReadContext::readDouble()
{
    return readScalar<double>(Kind::Double);
}

std::string ioReadContext::readString()
{
    std::string text(checkCount(readScalar<uint32_t>(Kind::String), 1), '\0');
    take(text.data(), text.size());
    return text;
}

void ioReadContext::readUInt32Array(uint32_t* values, size_t count)
{
    readValue(Kind::UInt32Array, values, count * sizeof *values);
}

void ioReadContext::readFloatArray(float* values, size_t count)
{
    readValue(Kind::FloatArray, values, count * sizeof *values);
}

void* ioReadContext::readReference()
{
    const auto packet = readScalar<uint32_t>(Kind::Reference);
    if (packet > m_objects.size())
        failDamaged();
    // Packet 3 is at index 2. The current packet counts as well, but gives null until setObject()
    // is called.
    return packet == 0 || failed() ? nullptr : m_objects[packet - 1];
}

size_t ioReadContext::bytesLeft() const
{
    return failed() || m_blockEnds.empty() ? 0 : m_blockEnds.back() - m_position;
}

size_t ioReadContext::checkCount(int64_t count, size_t itemSize)
{
    // Dividing avoids a product that could overflow. With 100 bytes left and items of 12, up to 8
    // pass. `itemSize` must not be zero.
    if (count >= 0 && static_cast<size_t>(count) <= bytesLeft() / itemSize)
        return static_cast<size_t>(count);
    failDamaged();
    return 0;
}

template <class T>
T ioReadContext::readScalar(Kind kind)
{
    T value;
    readValue(kind, &value, sizeof value);
    return value;
}

void ioReadContext::readValue(Kind kind, void* data, size_t size)
{
    if (m_method == ioWriteMethod::Tagged) {
        Kind stored;
        take(&stored, sizeof stored);
        // A wrong kind fails the context, which brings bytesLeft() to 0, so the take() below zeros
        // the value.
        if (stored != kind)
            failDamaged();
    }
    take(data, size);
}

void ioReadContext::take(void* data, size_t size)
{
    if (size <= bytesLeft()) {
        m_position += m_packet.copy(static_cast<char*>(data), size, m_position);
    } else {
        failDamaged();
        std::memset(data, 0, size);
    }
}

void ioReadContext::failDamaged()
{
    fail("A packet is damaged");
}

std::unique_ptr<ioReadContext> ioReadContextAlloc(ioBufferedStreamInput& input,
                                                  ioPacketRegistry& registry)
{
    if (input.readBytes(kMagic.size()) != kMagic)
        return nullptr;
    const auto method = static_cast<ioWriteMethod>(input.readChar());
    if (method != ioWriteMethod::Plain && method != ioWriteMethod::Tagged)
        return nullptr;
    return std::make_unique<ioReadContext>(input, method, registry);
}
