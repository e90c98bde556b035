/*
 * Builds each packet in m_packet, leaving room for the block sizes, and sends it to the output in
 * endPacket() once they are filled in. The order is startFile(), the packets one after another,
 * then endFile(). m_openBlocks is empty between packets, and holds one entry for the packet and
 * one for each open sub-packet; calls that do not fit this state fail the context. After a failure
 * no further packet goes out.
 */
#include "Keel/IO/WriteContext.h"

#include "Keel/IO/PacketRegistry.h"

#include <cstring>
#include <limits>

using namespace ioPacketFormat;

ioWriteContext::ioWriteContext(ioBufferedStreamOutput& output, ioWriteMethod method,
                               ioPacketRegistry& registry)
    : ioContext(output, method, registry), m_output(output)
{}

void ioWriteContext::startFile()
{
    m_output.writeData(kMagic.data(), kMagic.size());
    m_output.writeChar(static_cast<unsigned char>(m_method));
    m_registry.requestTypes();
}

// A stream that failed gets no end mark, so that it can never be taken for a whole one.
void ioWriteContext::endFile()
{
    if (!m_openBlocks.empty())
        fail("A packet was left open");
    if (!failed())
        m_output.writeChar(kEndOfPackets);
}

void ioWriteContext::startPacket(std::string_view name, const void* object)
{
    if (!m_openBlocks.empty())
        return fail("A packet was started inside another");
    if (name.empty() || name.size() > std::numeric_limits<unsigned char>::max())
        return fail("A packet's name must have 1 to 255 bytes");
    // The name "Mesh" gives 1 + 4 + 4 = 9 bytes: its length, the name and a size still zero. The
    // contents start at 9, which is what m_openBlocks records.
    m_packet.assign(1, static_cast<char>(name.size())).append(name).append(sizeof(BlockSize), '\0');
    m_openBlocks.push_back(m_packet.size());
    // Numbers start at 1, since 0 stands for null in a reference. If an object is written twice,
    // later references name its later packet.
    m_packetOfObject[object] = ++m_packetCount;
}

void ioWriteContext::endPacket()
{
    // Exactly one open block means that the packet is open and all its sub-packets are closed.
    if (m_openBlocks.size() != 1)
        return fail("A packet was ended out of turn");
    closeBlock();
    if (!failed())
        m_output.writeData(m_packet.data(), m_packet.size());
}

void ioWriteContext::startSubPacket()
{
    const BlockSize placeholder = 0;
    writeValue(Kind::SubPacket, &placeholder, sizeof placeholder);
    // After a failure there may be no placeholder in m_packet, so there is no block to open.
    if (!failed())
        m_openBlocks.push_back(m_packet.size());
}

void ioWriteContext::endSubPacket()
{
    if (m_openBlocks.size() < 2)
        return fail("A sub-packet was ended that was not started");
    closeBlock();
}

void ioWriteContext::writeBool(bool value)
{
    const uint8_t byte = value;
    writeValue(Kind::Bool, &byte, sizeof byte);
}

void ioWriteContext::writeInt32(int32_t value)
{
    writeValue(Kind::Int32, &value, sizeof value);
}

void ioWriteContext::writeUInt32(uint32_t value)
{
    writeValue(Kind::UInt32, &value, sizeof value);
}

void ioWriteContext::writeFloat(float value)
{
    writeValue(Kind::Float, &value, sizeof value);
}

void ioWriteContext::writeDouble(double value)
{
    writeValue(Kind::Double, &value, sizeof value);
}

// A text too long for its length field also makes its block too large, which is caught there.
void ioWriteContext::writeString(std::string_view text)
{
    const auto length = static_cast<uint32_t>(text.size());
    writeValue(Kind::String, &length, sizeof length);
    // With the tagged method the kind stands before the length; the text gets none of its own.
    m_packet.append(text);
}

void ioWriteContext::writeUInt32Array(const uint32_t* values, size_t count)
{
    writeValue(Kind::UInt32Array, values, count * sizeof *values);
}

void ioWriteContext::writeFloatArray(const float* values, size_t count)
{
    writeValue(Kind::FloatArray, values, count * sizeof *values);
}

void ioWriteContext::writeReference(const void* object)
{
    const auto found = m_packetOfObject.find(object);
    // The object of the packet now being written is already known, so a packet can refer to
    // itself.
    if (object && found == m_packetOfObject.end())
        return fail("A reference names an object that has not been written");
    const uint32_t packet = object ? found->second : 0;
    writeValue(Kind::Reference, &packet, sizeof packet);
}

void ioWriteContext::writeValue(Kind kind, const void* data, size_t size)
{
    if (m_openBlocks.empty())
        return fail("A value was written outside any packet");
    if (m_method == ioWriteMethod::Tagged)
        m_packet.push_back(static_cast<char>(kind));
    m_packet.append(static_cast<const char*>(data), size);
}

void ioWriteContext::closeBlock()
{
    const size_t start = m_openBlocks.back();
    m_openBlocks.pop_back();
    // The size leaves out the block's own size field, but includes those of the sub-packets inside
    // it.
    if (m_packet.size() - start > std::numeric_limits<BlockSize>::max())
        return fail("A packet is too large");
    const auto size = static_cast<BlockSize>(m_packet.size() - start);
    // The field lies just before the contents, at any alignment, hence the copy. For the packet
    // "Mesh" with one plain bool, m_packet has 10 bytes and start is 9, so the size 1 goes to
    // offset 5.
    std::memcpy(&m_packet[start - sizeof size], &size, sizeof size);
}

std::unique_ptr<ioWriteContext> ioWriteContextAlloc(ioBufferedStreamOutput& output,
                                                    ioWriteMethod method,
                                                    ioPacketRegistry& registry)
{
    return std::make_unique<ioWriteContext>(output, method, registry);
}
