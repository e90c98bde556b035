// A tracked object that is held through hy::Reference. Its last release goes to the manager: inside
// a transaction that destroys it undoably, outside one it deletes it for good.
#pragma once

#include "Transaction/Object.h"

namespace zoTXN {

class RefCountedObject : public Object {
public:
    explicit RefCountedObject(Manager& manager) : Object(manager) {}

    virtual void ref() const { ++m_refCount; }
    virtual void unref() const;
    int refCount() const { return m_refCount; }

protected:
    // Refuses while the object is referenced.
    bool txnDelete() override;

private:
    mutable int m_refCount = 0;
};

} // namespace zoTXN
