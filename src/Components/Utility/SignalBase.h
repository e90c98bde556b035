// The untyped core of a signal: its connections and their blocking. A typed front end derives from
// it and does the calling. A signal is used by one thread at a time.
#pragma once

#include "Utility/Connection.h"

namespace orvn {

// The receiving side: the connections made for it end when it does.
class SignalClient {
public:
    Connection* firstNode() const { return m_nodes.head(); }

private:
    friend class SignalBase;

    ConnectionList m_nodes;
};

class SignalBase {
public:
    using connectionItem = Connection;

    // Listening does not change the sender, hence const. The newest connection comes first.
    Connection* addCallback(std::unique_ptr<FunctionBase> callback) const;
    Connection* addCallback(std::unique_ptr<FunctionBase> callback, SignalClient& client) const;
    Connection* createConnectionItem() const { return addCallback(nullptr); }

    // These ignore a connection that is not this signal's, which counts as blocked.
    void disconnect(Connection* connection);
    void block(Connection* connection);
    void unblock(Connection* connection);
    bool isBlocked(Connection* connection) const;

    void block() { ++m_blockCount; }
    void unblock() { --m_blockCount; }
    bool isBlocked() const { return m_blockCount > 0; }

    // Connections that wait for an unlock to be destroyed still count here.
    int numConnections() const;
    bool isConnected() const { return firstConnection() != nullptr; }
    Connection* findGlobalCallback(void* function) const;

    // Skips connections that wait to be destroyed.
    Connection* findInstance(void* object) const;
    void disconnectInstance(void* object);

protected:
    Connection* firstConnection() const { return m_connections.head(); }

private:
    bool holds(const Connection* connection) const;

    mutable ConnectionList m_connections;
    int32_t m_blockCount = 0;
};

} // namespace orvn
