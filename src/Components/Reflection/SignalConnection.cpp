#include "Reflection/SignalConnection.h"

#include "Reflection/Database.h"

namespace zoRFL {

SignalConnection::SignalConnection() : m_alive(this, [](SignalConnection*) {}) {}

SignalConnection::~SignalConnection()
{
    // The functors that die with the client must not report back.
    m_alive.reset();
}

void SignalConnection::setSlot(hy::Reference<Function> slot)
{
    std::swap(m_slot, slot);
}

void SignalConnection::setDisconnectFunc(std::function<void()> disconnect)
{
    m_disconnect.swap(disconnect);
}

void SignalConnection::callHandler(const Exception& exception) const
{
    if (m_slot)
        m_slot->database()->callErrorHandler(exception);
}

void SignalConnection::functorWillDetach()
{
    if (--m_attached != 0 || !m_disconnect)
        return;

    // A copy, because the call may destroy this connection.
    const std::function<void()> disconnect = m_disconnect;
    disconnect();
}

} // namespace zoRFL
