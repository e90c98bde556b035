// What those who read packets share while one document is read.
#pragma once

#include "Keel/IO/ReadContext.h"
#include "Satchel/FileInterface.h"

namespace zoTXN {
class Manager;
}

namespace zoPF {

// The base of one library's own state; see FileInterface::addInterface().
class BaseReadInterface : public ioClientReadContext {
public:
    explicit BaseReadInterface(ReadInterface& ri);

    ReadInterface& ri() const { return m_ri; }
    hyRTB::SignalClient& signalClient() { return m_client; }

private:
    ReadInterface& m_ri;
    hyRTB::SignalClient m_client;
};

class ReadInterface : public ioClientReadContext,
                      public FileInterface<ReadInterface, BaseReadInterface> {
public:
    explicit ReadInterface(ioReadContext& context) : ioClientReadContext(context) {}

    // Of the document that is being read into.
    zoTXN::Manager* txnMgr() const { return m_txnManager; }
    void setTxnMgr(zoTXN::Manager& manager) { m_txnManager = &manager; }

    void registerAllTypes(ioSimplePacketRegistry& types) { registerTypes(types, this); }

private:
    zoTXN::Manager* m_txnManager = nullptr;
};

inline BaseReadInterface::BaseReadInterface(ReadInterface& ri)
    : ioClientReadContext(ri.context()), m_ri(ri)
{}

} // namespace zoPF
