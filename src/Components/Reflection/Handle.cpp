#include "Reflection/Handle.h"

#include "Keel/Thread/Mutex.h"
#include "Reflection/Database.h"

#include <utility>

namespace zoRFL {

Handle::Handle(Database* database, Object object, const void* identity)
    : m_database(database), m_identity(identity), m_object(object)
{}

void Handle::ref()
{
    const hyThread::MutexOp lock(m_database->getObjectMutex());
    ++m_refs;
}

void Handle::unref()
{
    {
        const hyThread::MutexOp lock(m_database->getObjectMutex());
        if (--m_refs > 0)
            return;
        m_database->onHandleDestroyed1(this);
    }
    // The object's destructor may do anything, so it runs outside the lock.
    destroy();
}

// A script can chain any number of objects that hold each other's handles. So that releasing them
// cannot overflow the call stack, what lies too deep is postponed to the outermost release.
void Handle::destroy()
{
    constexpr int kMaxDepth = 64;
    thread_local int depth = 0;
    thread_local Handle* postponed = nullptr;

    if (depth == kMaxDepth) {
        m_nextPostponed = std::exchange(postponed, this);
        return;
    }
    ++depth;
    for (Handle* dead = this; dead;) {
        dead->m_database->onHandleDestroyed2(dead, dead->m_owned);
        delete dead;
        dead = depth == 1 ? postponed : nullptr;
        if (dead)
            postponed = dead->m_nextPostponed;
    }
    --depth;
}

int Handle::refs() const
{
    const hyThread::MutexOp lock(m_database->getObjectMutex());
    return m_refs;
}

bool Handle::owned() const
{
    const hyThread::MutexOp lock(m_database->getObjectMutex());
    return m_owned;
}

Object Handle::getObject() const
{
    const hyThread::MutexOp lock(m_database->getObjectMutex());
    return m_object;
}

} // namespace zoRFL
