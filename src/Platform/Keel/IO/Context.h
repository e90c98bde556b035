// What writing and reading a packet stream have in common: a registry and an error state.
#pragma once

#include "Keel/Error.h"
#include "Keel/IO/BufferedStream.h"
#include "Keel/IO/PacketFormat.h"

#include <string>

class ioPacketRegistry;

class ioContext {
public:
    ioContext(const ioContext&) = delete;
    ioContext& operator=(const ioContext&) = delete;
    virtual ~ioContext() = default;

    // The first failure, of the packets or of the stream under them.
    const hyUtil::Error& getStatus() const { return m_status ? m_status : m_stream.error(); }
    bool failed() const { return static_cast<bool>(getStatus()); }

    // Clients call this too, for what they cannot write or make no sense of.
    void fail(const std::string& message)
    {
        if (!failed())
            m_status = hyUtil::Error(hyUtil::Error::kFailure, message);
    }

protected:
    ioContext(const ioBufferedStream& stream, ioWriteMethod method, ioPacketRegistry& registry)
        : m_method(method), m_registry(registry), m_stream(stream)
    {}

    const ioWriteMethod m_method;
    ioPacketRegistry& m_registry;

private:
    const ioBufferedStream& m_stream;
    hyUtil::Error m_status;
};
