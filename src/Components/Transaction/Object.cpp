/*
 * Reports an object's creation, changes and deletion to its manager. txnWillChange() passes a
 * change on only if the stamp is out of date, and serializing brings the stamp up to date, so
 * further changes under the same ID cost one comparison.
 */
#include "Transaction/Object.h"

#include "Transaction/Manager.h"
#include "Transaction/Serializer.h"

#include <algorithm>

namespace zoTXN {
namespace {

// What an object counts for in the memory overhead, apart from what its members hold.
constexpr uint64_t kBaseSize = 56; // bytes

} // namespace

Object::Object(Manager& manager) : m_manager(manager)
{
    m_manager.onCreated(this);
}

Object::~Object()
{
    m_manager.onDeleted(this);
}

void Object::txnDestroy()
{
    m_manager.onDestroyed(this);
}

uint64_t Object::txnGetSize() const
{
    ObjectSize size;
    onTxnGetSize(size);
    return size.get();
}

void Object::setTxnExtant(bool extant)
{
    m_extant = extant;
    // Connections are switched before the hook runs, so it already finds them in the new state.
    m_signalClient.onExtantModified(extant);
    onTxnExtant();
}

void Object::txnWillChange()
{
    if (m_txnStamp != m_manager.getTransactionID())
        m_manager.onTransact(this);
}

void Object::onTransact(Serializer& serializer)
{
    m_txnStamp = m_manager.getTransactionID();
    serializer.beginScope(this, nullptr);
    serializer.endScope(this);
}

void Object::onTxnGetSize(ObjectSize& size) const
{
    // A maximum, not a sum: reaching the base twice still counts 56 once.
    size.baseSize = std::max(size.baseSize, kBaseSize);
}

bool Object::txnDelete()
{
    delete this;
    return true;
}

} // namespace zoTXN
