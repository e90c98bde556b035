// Everything that writing or reading one packet stream takes, set up and torn down in the right
// order. `Interface` is the client, made from the context.
#pragma once

#include "Keel/IO/PacketRegistry.h"
#include "Keel/IO/ReadContext.h"
#include "Keel/IO/WriteContext.h"

#include <memory>

template <class Interface>
class ioSimpleWriter {
public:
    explicit ioSimpleWriter(ioBufferedStreamOutput& output) : m_output(output) {}

    void initialize(ioWriteMethod method)
    {
        m_context = ioWriteContextAlloc(m_output, method, m_registry);
        m_interface = std::make_unique<Interface>(*m_context);
    }

    ioSimplePacketRegistry& registry() { return m_registry; }

    // These two exist after initialize.
    ioWriteContext& context() { return *m_context; }
    Interface& client() { return *m_interface; }

private:
    ioBufferedStreamOutput& m_output;
    ioSimplePacketRegistry m_registry{false};
    std::unique_ptr<ioWriteContext> m_context;
    std::unique_ptr<Interface> m_interface;
};

template <class Interface>
class ioSimpleReader {
public:
    explicit ioSimpleReader(ioBufferedStreamInput& input) : m_input(input) {}

    // False when the input does not continue with a packet stream.
    bool initialize()
    {
        m_context = ioReadContextAlloc(m_input, m_registry);
        if (m_context)
            m_interface = std::make_unique<Interface>(*m_context);
        return m_context != nullptr;
    }

    ioSimplePacketRegistry& registry() { return m_registry; }

    // These two exist after initialize has succeeded.
    ioReadContext& context() { return *m_context; }
    Interface& client() { return *m_interface; }

private:
    ioBufferedStreamInput& m_input;
    ioSimplePacketRegistry m_registry{true};
    std::unique_ptr<ioReadContext> m_context;
    std::unique_ptr<Interface> m_interface;
};
