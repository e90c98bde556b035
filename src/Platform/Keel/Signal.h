// Typed signals for one thread.
//
//     timer.sigTimer.addCallback(m_client, [this](Timer* timer) { onTimer(timer); });
//     timer.sigTimer.send(&timer);
//
// Handlers run in the order of their connection. A handler may connect, disconnect, or destroy the
// signal or a client; what it connects is first called by the next emission. A connection's
// callable is destroyed when it is cut, or after its call if it is running then.
#pragma once

#include "Keel/Reference.h"

#include <functional>
#include <vector>

namespace hyRTB {

class Connection;
class SignalClient;
class SignalCore;

namespace detail {

// The link between a signal and a callable, shared by the signal, the client and the handles.
class Link : public hy::ReferenceCount {
public:
    // Counts a call in progress, so that the callable outlives it.
    class Call {
    public:
        explicit Call(Link& link) : m_link(link) { ++m_link.m_runningCalls; }
        ~Call();

    private:
        Link& m_link;
    };

    bool isLive() const { return m_signal && !m_blocked && !m_clientBlocked; }
    void disconnect();

protected:
    virtual void destroyCallable() = 0;

private:
    friend class hyRTB::SignalClient;
    friend class hyRTB::SignalCore;
    friend class hyRTB::Connection;

    SignalCore* m_signal = nullptr;
    SignalClient* m_client = nullptr;
    int m_runningCalls = 0;
    bool m_blocked = false;
    bool m_clientBlocked = false;
};

using Links = std::vector<hy::Reference<Link>>;

} // namespace detail

// A handle to a connection. Dropping it leaves the connection in place; it may outlive the signal.
class Connection {
public:
    Connection() = default;

    bool isConnected() const { return m_link && m_link->m_signal; }
    void disconnect();
    // Blocking does not nest.
    void block() { setBlocked(true); }
    void unblock() { setBlocked(false); }

private:
    friend class SignalCore;
    void setBlocked(bool blocked);

    hy::Reference<detail::Link> m_link;
};

// Owns connections on behalf of a listener and cuts them when it dies. A copy starts with none.
class SignalClient {
public:
    SignalClient() = default;
    SignalClient(const SignalClient&) {}
    SignalClient& operator=(const SignalClient&) { return *this; }
    ~SignalClient() { disconnectAll(); }

    void disconnectAll();
    // Silences the client's connections, later ones too, apart from their own blocking.
    void setConnectionsBlocked(bool blocked);

private:
    friend class detail::Link;
    friend class SignalCore;

    detail::Links m_links;
    bool m_blocked = false;
};

// What all signals share, whatever their arguments. A copy starts without connections.
class SignalCore {
public:
    SignalCore() = default;
    SignalCore(const SignalCore&) {}
    SignalCore& operator=(const SignalCore&) { return *this; }
    ~SignalCore();

    bool hasConnections() const { return !m_links.empty(); }
    // Cuts the connections that the client has to this signal.
    void disconnectInstance(const SignalClient& client);

    // A blocked signal emits nothing. Blocking does not nest.
    void block() { m_blocked = true; }
    void unblock() { m_blocked = false; }
    bool isBlocked() const { return m_blocked; }

protected:
    Connection attach(hy::Reference<detail::Link> link, SignalClient* client);
    // A copy to walk, since handlers may change the list or destroy the signal.
    detail::Links recipients() const { return m_blocked ? detail::Links() : m_links; }

private:
    friend class detail::Link;

    detail::Links m_links;
    bool m_blocked = false;
};

template <class... Args>
class Signal : public SignalCore {
public:
    using Callback = std::function<void(Args...)>;

    // Connects for as long as the client lives.
    Connection addCallback(SignalClient& client, Callback callback)
    {
        return attach(hy::make<TypedLink>(std::move(callback)), &client);
    }
    // Connects for as long as the signal lives.
    Connection addCallback(Callback callback)
    {
        return attach(hy::make<TypedLink>(std::move(callback)), nullptr);
    }

    void send(Args... args) const
    {
        for (const auto& link : recipients()) {
            if (!link->isLive())
                continue;
            const detail::Link::Call call(*link);
            static_cast<TypedLink&>(*link).callback(args...);
        }
    }

private:
    struct TypedLink : detail::Link {
        explicit TypedLink(Callback callback) : callback(std::move(callback)) {}
        void destroyCallable() override { Callback().swap(callback); }

        Callback callback;
    };
};

// The callables that addCallback takes, by their older names: any function object, or a plain
// function.
template <class A>
using FunctionArgFunctor = std::function<void(A)>;
template <class A>
using FunctionArgGlobal = void (*)(A);

using SignalBase = Signal<>;
template <class A>
using SignalArg = Signal<A>;
template <class A, class B>
using Signal2Args = Signal<A, B>;

} // namespace hyRTB
