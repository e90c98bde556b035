// What those who write packets share while one document is written.
#pragma once

#include "Keel/IO/WriteContext.h"
#include "Satchel/FileInterface.h"

namespace zoPF {

// The base of one library's own state; see FileInterface::addInterface().
class BaseWriteInterface : public ioClientWriteContext {
public:
    explicit BaseWriteInterface(WriteInterface& wi);

    WriteInterface& wi() const { return m_wi; }
    hyRTB::SignalClient& signalClient() { return m_client; }

private:
    WriteInterface& m_wi;
    hyRTB::SignalClient m_client;
};

class WriteInterface : public ioClientWriteContext,
                       public FileInterface<WriteInterface, BaseWriteInterface> {
public:
    explicit WriteInterface(ioWriteContext& context) : ioClientWriteContext(context) {}

    void registerAllTypes(ioSimplePacketRegistry& types) { registerTypes(types, nullptr); }
    void writeAllPackets() { sigWrite.send(*this); }

    // One packet, through the wrapper that was registered for exactly T. Without one the file
    // fails.
    template <class T>
    void writePacket(const T& object)
    {
        writePacket(typeid(T), &object);
    }

    // Time to write packets. Libraries that connect on RegisterPacketsMsg follow the file's Writer.
    hyRTB::SignalArg<WriteInterface&> sigWrite;

private:
    void writePacket(hy::TypeInfo type, const void* object);
};

} // namespace zoPF
