#include "Reflection/Binding/SignalBridge.h"

namespace zoRFL::impl {

SignalFunctor::SignalFunctor(SignalConnection& connection) : m_connection(connection.watch())
{
    connection.functorHasAttached();
}

SignalFunctor::SignalFunctor(const SignalFunctor& other) : m_connection(other.m_connection)
{
    if (SignalConnection* attached = connection())
        attached->functorHasAttached();
}

SignalFunctor::~SignalFunctor()
{
    if (SignalConnection* attached = connection())
        attached->functorWillDetach();
}

} // namespace zoRFL::impl
