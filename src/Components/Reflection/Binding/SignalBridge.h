// Attaches script connections to native signals: each emission writes the signal's arguments on a
// new stack and calls the connection's slot.
#pragma once

#include "Reflection/Binding/Prototype.h"
#include "Reflection/Callback.h"
#include "Reflection/Database.h"
#include "Reflection/Signal.h"

namespace zoRFL::impl {

// The adaptor that hands a signal's arguments on as they are.
struct Identity {};

// Counts as one attachment of its connection for as long as it lives.
class SignalFunctor {
public:
    explicit SignalFunctor(SignalConnection& connection);
    SignalFunctor(const SignalFunctor& other);
    SignalFunctor& operator=(const SignalFunctor&) = delete;
    ~SignalFunctor();

protected:
    // Null once the connection is gone.
    SignalConnection* connection() const { return m_connection.lock().get(); }

private:
    std::weak_ptr<SignalConnection> m_connection;
};

template <class Adaptor>
class SignalFunctorT : public SignalFunctor {
public:
    SignalFunctorT(SignalConnection& connection, Adaptor adaptor)
        : SignalFunctor(connection), m_adaptor(adaptor)
    {}

    template <class... Args>
    void operator()(Args&&... args) const
    {
        const hy::Reference<SignalConnection> held(connection());
        if (!held)
            return;

        const Callback slot(held->getSlot());
        if constexpr (std::is_same_v<Adaptor, Identity>)
            slot(args...);
        else
            slot.call([&](Writer& writer) { write(writer, m_adaptor(args...)); });
    }

private:
    Adaptor m_adaptor;
};

template <class T, class Getter, class Adaptor>
class SignalConnectionFtyT final : public SignalConnectionFty {
public:
    SignalConnectionFtyT(Database* database, Getter getter, Adaptor adaptor)
        : m_database(database), m_getter(std::move(getter)), m_adaptor(adaptor)
    {}

    hy::Reference<SignalConnection> createConnection(const Object& object) override
    {
        using Receiver = typename Method<T, Getter>::Receiver;
        auto& signal = std::invoke(m_getter, passAs(Receiver(), m_database->objectAs<T>(object)));

        auto connection = hy::make<SignalConnection>();
        signal.addCallback(connection->client(), SignalFunctorT<Adaptor>(*connection, m_adaptor));
        return connection;
    }

private:
    Database* m_database;
    Getter m_getter;
    Adaptor m_adaptor;
};

} // namespace zoRFL::impl
