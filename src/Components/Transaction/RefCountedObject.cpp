/*
 * Leaves the object's fate to the manager at the last release; txnDelete() looks at the count
 * afresh and refuses if it has risen again.
 */
#include "Transaction/RefCountedObject.h"

#include "Transaction/Manager.h"

namespace zoTXN {

void RefCountedObject::unref() const
{
    if (--m_refCount == 0)
        txnManager().onFinalUnref(const_cast<RefCountedObject*>(this));
}

bool RefCountedObject::txnDelete()
{
    return m_refCount == 0 && Object::txnDelete();
}

} // namespace zoTXN
