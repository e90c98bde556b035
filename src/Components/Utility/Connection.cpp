/*
 * Links callbacks into lists and pairs a signal's item with its client's, so that destroying
 * either one destroys both, each at once or at its last unlock.
 */
#include "Utility/Connection.h"

#include <utility>

namespace orvn {

void Connection::unlock()
{
    if (--m_lockCount == 0 && m_destroyPending)
        destroy();
}

void Connection::destroy()
{
    if (Connection* partner = std::exchange(m_partner, nullptr)) {
        // Both links are cut first, so the partner's own destroy() does not come back here.
        partner->m_partner = nullptr;
        // The partner's callback may own the client, and with it this item.
        ++m_lockCount;
        partner->destroy();
        --m_lockCount;
    }
    if (m_lockCount > 0) {
        m_destroyPending = true;
        return;
    }
    unlink();
    delete this;
}

void Connection::unlink()
{
    if (!m_owner)
        return;
    (m_previous ? m_previous->m_next : m_owner->m_head) = m_next;
    if (m_next)
        m_next->m_previous = m_previous;
    m_next = m_previous = nullptr;
    m_owner = nullptr;
}

ConnectionList::~ConnectionList()
{
    while (Connection* item = m_head) {
        // Unlinking first moves the head on even when a locked item survives destroy(); its later
        // unlink() then finds no owner and returns.
        item->unlink();
        item->destroy();
    }
}

Connection* ConnectionList::pushFront(std::unique_ptr<FunctionBase> callback)
{
    auto* item = new Connection(std::move(callback));
    item->m_owner = this;
    item->m_next = std::exchange(m_head, item);
    if (item->m_next)
        item->m_next->m_previous = item;
    return item;
}

} // namespace orvn
