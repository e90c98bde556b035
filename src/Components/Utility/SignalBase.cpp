/*
 * Adds, finds, blocks and ends the connections in a signal's list. Connecting for a client creates
 * two items that are each other's partner, one in each side's list, so the connection ends with
 * whichever side goes first. Calls that take a connection look for its address in the list before
 * they touch it. An item disconnected while it is locked stays linked until its last unlock, so
 * walks and counts can still meet it.
 */
#include "Utility/SignalBase.h"

namespace orvn {
namespace {

template <class Predicate>
Connection* findFrom(Connection* item, Predicate matches)
{
    while (item && !matches(*item))
        item = item->next();
    return item;
}

bool callsInstance(const Connection& item, void* object)
{
    // createConnectionItem() makes items that have no callback.
    return item.callback() && item.callback()->isInstance(object);
}

} // namespace

Connection* SignalBase::addCallback(std::unique_ptr<FunctionBase> callback) const
{
    return m_connections.pushFront(std::move(callback));
}

Connection* SignalBase::addCallback(std::unique_ptr<FunctionBase> callback,
                                    SignalClient& client) const
{
    // The node carries no callback; it is there so that the end of the client's list ends the
    // connection.
    Connection* node = client.m_nodes.pushFront(nullptr);
    Connection* connection = addCallback(std::move(callback));
    node->m_partner = connection;
    connection->m_partner = node;
    return connection;
}

void SignalBase::disconnect(Connection* connection)
{
    if (holds(connection))
        connection->destroy();
}

void SignalBase::block(Connection* connection)
{
    if (holds(connection))
        connection->block();
}

void SignalBase::unblock(Connection* connection)
{
    if (holds(connection))
        connection->unblock();
}

bool SignalBase::isBlocked(Connection* connection) const
{
    return !holds(connection) || connection->isBlocked();
}

int SignalBase::numConnections() const
{
    int count = 0;
    for (const Connection* item = firstConnection(); item; item = item->next())
        ++count;
    return count;
}

Connection* SignalBase::findGlobalCallback(void* function) const
{
    return findFrom(firstConnection(), [&](const Connection& item) {
        return item.callback() && item.callback()->isGlobalFunction(function);
    });
}

Connection* SignalBase::findInstance(void* object) const
{
    return findFrom(firstConnection(), [&](const Connection& item) {
        return !item.isDestroyPending() && callsInstance(item, object);
    });
}

void SignalBase::disconnectInstance(void* object)
{
    // A callback's destructor may destroy other items, so the next is locked before this one goes.
    Connection* item = firstConnection();
    if (item)
        item->lock();
    while (item) {
        // The walk's own lock defers the destruction, so the item stays linked and its next() can
        // still be read below.
        if (callsInstance(*item, object))
            item->destroy();
        Connection* next = item->next();
        // Take items A, B and C where A's callback owns B's client: unlocking A deletes it and
        // destroys B, but B is locked by then, so it is only marked and the walk goes on through
        // it to C.
        if (next)
            next->lock();
        item->unlock();
        item = next;
    }
}

// Goes by address alone, since the connection may be one that is gone.
bool SignalBase::holds(const Connection* connection) const
{
    return findFrom(firstConnection(), [&](const Connection& item) { return &item == connection; });
}

} // namespace orvn
