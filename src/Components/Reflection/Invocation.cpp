#include "Reflection/Invocation.h"

#include "Reflection/Database.h"
#include "Reflection/Reader.h"

namespace zoRFL {

Invocation::Invocation(Function* function, Database* database, Stack* stack)
    : m_function(function), m_database(database), m_stack(stack)
{}

void Invocation::invoke()
{
    m_invoked = true;
    m_function->call(*m_stack);
}

Invocation::operator Object()
{
    try {
        invoke();
        return Reader(*m_stack).readObject();
    } catch (const Exception&) {
        return {};
    }
}

Invocation::operator hy::Reference<Handle>()
{
    return m_database->resolve(operator Object());
}

} // namespace zoRFL
