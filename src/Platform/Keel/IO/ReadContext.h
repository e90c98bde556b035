// Reads a packet stream (see PacketFormat.h). After a failure every read gives zero, so a packet's
// reader needs to check only the counts that it allocates or loops by.
#pragma once

#include "Keel/IO/Context.h"

#include <memory>
#include <vector>

class ioClientReadContext;

class ioReadContext : public ioContext {
public:
    // `input` is just behind the stream's write method; ioReadContextAlloc sees to that.
    ioReadContext(ioBufferedStreamInput& input, ioWriteMethod method, ioPacketRegistry& registry);

    // Hands each packet to its registered type, up to the end of the stream or the first failure.
    void readFile(ioClientReadContext& client);

    // Names the object that the current packet has become. It is not owned.
    void setObject(void* object);

    void startSubPacket();

    // Skips what is left of the sub-packet.
    void endSubPacket();

    bool readBool();
    int32_t readInt32();
    uint32_t readUInt32();
    float readFloat();
    double readDouble();
    std::string readString();
    void readUInt32Array(uint32_t* values, size_t count);
    void readFloatArray(float* values, size_t count);

    // What the named packet gave to setObject; null if that packet was skipped. A file can name any
    // packet, so look the result up among the objects of the expected type before using it.
    void* readReference();

    // In the innermost open packet or sub-packet; 0 after a failure.
    size_t bytesLeft() const;

    // Returns `count` if that many items of at least `itemSize` bytes can still follow. Otherwise
    // fails, and returns 0.
    size_t checkCount(int64_t count, size_t itemSize);

private:
    void readPacket(const std::string& name, ioClientReadContext& client);
    template <class T>
    T readScalar(ioPacketFormat::Kind kind);
    void readValue(ioPacketFormat::Kind kind, void* data, size_t size);
    void take(void* data, size_t size);
    void failDamaged();

    ioBufferedStreamInput& m_input;
    std::string m_packet;
    size_t m_position = 0;
    std::vector<size_t> m_blockEnds; // of the open blocks in m_packet, outermost first
    std::vector<void*> m_objects;    // one for each packet so far
};

// Null when `input` does not continue with a packet stream.
std::unique_ptr<ioReadContext> ioReadContextAlloc(ioBufferedStreamInput& input,
                                                  ioPacketRegistry& registry);

// The base of those who read packets.
class ioClientReadContext {
public:
    explicit ioClientReadContext(ioReadContext& context) : m_context(context) {}
    virtual ~ioClientReadContext() = default;

    ioReadContext& context() const { return m_context; }

    // The client of readFile hears these around every packet of a registered type.
    virtual void prePacketRead() {}
    virtual void postPacketRead() {}

private:
    ioReadContext& m_context;
};
