#include "Transaction/Algorithms/Algorithm.h"

#include "Transaction/Algorithms/Snapshots.h"
#include "Transaction/History/MgrData.h"
#include "Transaction/Object.h"

namespace zoTXN {

bool Algorithm::isLocked(const Object* object)
{
    return object->isTxnLocked();
}

void Algorithm::lockObject(Object* object)
{
    object->m_locked = true;
}

void Algorithm::unlockObject(Object* object)
{
    object->m_locked = false;
}

void Algorithm::transactObject(Object* object, Serializer& serializer, bool takingSnapshot)
{
    if (takingSnapshot)
        object->onTxnPreSerialized();
    object->onTransact(serializer);
}

void Algorithm::objectRestored(Object* object)
{
    object->onTxnRestored();
}

void Algorithm::objectModified(Object* object)
{
    object->onTxnModified();
}

void Algorithm::setExtant(Object* object, bool extant)
{
    countSize(object, !extant);
    object->setTxnExtant(extant);
}

void Algorithm::destroyObject(Object* object)
{
    object->onTxnDestroyed();
    ClearObject{m_data}(object);
    setExtant(object, false);
}

bool Algorithm::deleteObject(Object* object)
{
    countSize(object, false);
    return object->txnDelete();
}

void Algorithm::countSize(Object* object, bool counted)
{
    m_data.memoryOverhead() -= object->m_txnSize;
    object->m_txnSize = counted ? object->txnGetSize() : 0;
    m_data.memoryOverhead() += object->m_txnSize;
}

} // namespace zoTXN
