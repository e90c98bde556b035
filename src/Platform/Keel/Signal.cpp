/*
 * Connects signals to callables through counted links, listed by the signal and, if there is one,
 * by the client. Whichever side cuts a link takes it off both lists, and its callable goes once no
 * call is running.
 */
#include "Keel/Signal.h"

#include "Keel/Containers.h"

namespace hyRTB {
namespace {

// Cutting one link destroys a callable, which may cut others, so the list is read anew each time.
void disconnectEach(const detail::Links& links)
{
    while (!links.empty())
        links.back()->disconnect();
}

// Searches from the back, where `disconnectEach` works.
void remove(detail::Links& links, const detail::Link* link)
{
    // The base of a reverse iterator lies one past the element found, hence the - 1. The link must
    // be in the list.
    links.erase(std::find(links.rbegin(), links.rend(), link).base() - 1);
}

} // namespace

detail::Link::Call::~Call()
{
    // With nested sends, only the outermost call to finish destroys the callable of a cut link.
    if (--m_link.m_runningCalls == 0 && !m_link.m_signal)
        m_link.destroyCallable();
}

void detail::Link::disconnect()
{
    if (!m_signal)
        return;
    // The lists may hold the last references, so this one keeps the link alive to the end of the
    // function.
    const hy::Reference<Link> self(this);
    remove(std::exchange(m_signal, nullptr)->m_links, this);
    if (m_client)
        remove(std::exchange(m_client, nullptr)->m_links, this);
    if (m_runningCalls == 0)
        destroyCallable();
}

void Connection::disconnect()
{
    if (const auto link = std::move(m_link))
        link->disconnect();
}

void Connection::setBlocked(bool blocked)
{
    if (m_link)
        m_link->m_blocked = blocked;
}

void SignalClient::disconnectAll()
{
    disconnectEach(m_links);
}

void SignalClient::setConnectionsBlocked(bool blocked)
{
    m_blocked = blocked;
    // Each link holds its own copy of the flag, which `isLive` reads without going to the client.
    for (const auto& link : m_links)
        link->m_clientBlocked = blocked;
}

SignalCore::~SignalCore()
{
    disconnectEach(m_links);
}

void SignalCore::disconnectInstance(const SignalClient& client)
{
    // Walks a copy, because disconnecting erases from `m_links`.
    for (const auto& link : detail::Links(m_links)) {
        if (link->m_client == &client)
            link->disconnect();
    }
}

Connection SignalCore::attach(hy::Reference<detail::Link> link, SignalClient* client)
{
    link->m_signal = this;
    m_links.push_back(link);
    if (client) {
        link->m_client = client;
        link->m_clientBlocked = client->m_blocked;
        client->m_links.push_back(link);
    }
    Connection connection;
    connection.m_link = std::move(link);
    return connection;
}

} // namespace hyRTB
