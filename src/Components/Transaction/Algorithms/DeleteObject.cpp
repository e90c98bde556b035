#include "Transaction/Algorithms/DeleteObject.h"

#include "Transaction/Algorithms/Snapshots.h"
#include "Transaction/History/Transaction.h"

#include <algorithm>

namespace zoTXN {

void DestroyObject::operator()(Object* object, Transaction& transaction)
{
    BulletinSet& level = transaction.getBulletinSet();
    const hy::Reference<Bulletin> modified = level.findBulletin(object);
    level.replaceBulletin(hy::make<Bulletin>(object, Bulletin::Type::Destroyed,
                                             modified ? modified->stealSerialization()
                                                      : SerializeObject(m_data)(object)));

    // Clearing the members can release, by way of a cycle, the last reference to this very object.
    lockObject(object);
    destroyObject(object);
    unlockObject(object);
}

void DeleteObject::operator()(Object* object)
{
    lockObject(object);
    if (m_destroy)
        destroyObject(object);
    BulletinSet::removeFromAll(object);
    if (!deleteObject(object))
        unlockObject(object);
}

void DeletionBatch::add(Object* object)
{
    if (isLocked(object))
        return;
    lockObject(object);
    m_objects.push_back(object);
}

void DeletionBatch::deleteObjects()
{
    std::sort(m_objects.begin(), m_objects.end(), std::less<>());

    // One that refuses may be held only by another of the batch, so ask again while any goes.
    for (bool progress = true; progress;) {
        std::vector<Object*> refused;
        for (Object* object : m_objects) {
            if (!deleteObject(object))
                refused.push_back(object);
        }
        progress = refused.size() < m_objects.size();
        m_objects = std::move(refused);
    }

    for (Object* object : std::exchange(m_objects, {}))
        unlockObject(object);
}

} // namespace zoTXN
