// A member to which scripts connect functions: it makes connections to one native signal of the
// objects of its class.
#pragma once

#include "Reflection/Object.h"
#include "Reflection/SignalConnection.h"

#include <memory>

namespace zoRFL {

namespace impl {

class SignalConnectionFty {
public:
    virtual ~SignalConnectionFty() = default;
    virtual hy::Reference<SignalConnection> createConnection(const Object& object) = 0;
};

} // namespace impl

class Signal {
public:
    // Takes ownership of the factory.
    Signal(std::string name, impl::SignalConnectionFty* factory)
        : m_name(std::move(name)), m_factory(factory)
    {}

    const std::string& getName() const { return m_name; }

    // The connection is attached to the object's signal and has no slot yet.
    hy::Reference<SignalConnection> createConnection(const Object& object) const
    {
        return m_factory->createConnection(object);
    }

private:
    std::string m_name;
    std::unique_ptr<impl::SignalConnectionFty> m_factory;
};

} // namespace zoRFL

ZO_REFLECT_CLASS(zoRFL::Signal, Unmanaged);
