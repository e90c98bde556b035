// Writes a packet stream (see PacketFormat.h). Nothing reports a failure but getStatus().
#pragma once

#include "Keel/IO/Context.h"

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

class ioWriteContext : public ioContext {
public:
    ioWriteContext(ioBufferedStreamOutput& output, ioWriteMethod method,
                   ioPacketRegistry& registry);

    void startFile();

    // The output is left for the caller to flush.
    void endFile();

    // Packets do not nest. `object`, which may be null, is what later references to it will name.
    void startPacket(std::string_view name, const void* object);
    void endPacket();

    void startSubPacket();
    void endSubPacket();

    void writeBool(bool value);
    void writeInt32(int32_t value);
    void writeUInt32(uint32_t value);
    void writeFloat(float value);
    void writeDouble(double value);
    void writeString(std::string_view text);

    // The count is not stored: write it first.
    void writeUInt32Array(const uint32_t* values, size_t count);
    void writeFloatArray(const float* values, size_t count);

    // Null, or the object of an earlier packet.
    void writeReference(const void* object);

private:
    void writeValue(ioPacketFormat::Kind kind, const void* data, size_t size);
    void closeBlock();

    ioBufferedStreamOutput& m_output;
    std::string m_packet;             // held back until its size is known
    std::vector<size_t> m_openBlocks; // where their contents start in m_packet, outermost first
    uint32_t m_packetCount = 0;
    std::unordered_map<const void*, uint32_t> m_packetOfObject;
};

std::unique_ptr<ioWriteContext> ioWriteContextAlloc(ioBufferedStreamOutput& output,
                                                    ioWriteMethod method,
                                                    ioPacketRegistry& registry);

// The base of those who write packets.
class ioClientWriteContext {
public:
    explicit ioClientWriteContext(ioWriteContext& context) : m_context(context) {}
    virtual ~ioClientWriteContext() = default;

    ioWriteContext& context() const { return m_context; }

private:
    ioWriteContext& m_context;
};
