#include "Reflection/Handle.h"

#include "Keel/Thread/Mutex.h"
#include "Reflection/Database.h"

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
    m_database->onHandleDestroyed2(this, m_owned);
    delete this;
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
