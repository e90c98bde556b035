/*
 * A state's last release goes to its manager while the tree holds it; once dropped from there, the
 * state deletes itself.
 */
#include "Transaction/History/StateImpl.h"

#include "Transaction/Manager.h"

namespace zoTXN {

void StateImpl::unref() const
{
    if (--m_refCount > 0)
        return;
    if (m_manager)
        m_manager->onStateReleased(const_cast<StateImpl*>(this));
    else
        delete this;
}

Transaction* StateImpl::openTransaction() const
{
    return transactions.empty() || transactions.back()->to ? nullptr : transactions.back().get();
}

} // namespace zoTXN
