#include "Reflection/Function.h"

#include "Keel/String.h"
#include "Reflection/Database.h"
#include "Reflection/Reader.h"

namespace zoRFL {

Function::Function(Database* database, bool refCounted)
    : m_database(database), m_refCounted(refCounted)
{}

Function::~Function() = default;

void Function::ref()
{
    if (m_refCounted)
        ++m_refs;
}

void Function::unref()
{
    if (m_refCounted && --m_refs == 0)
        delete this;
}

void Function::call(Stack& stack)
{
    // A counted function may lose its last reference while it runs.
    const hy::Reference<Function> self(m_refs > 0 ? this : nullptr);
    onCall(stack);
    if (!m_constructor)
        return;

    const Object created = Reader(stack).readObject();
    if (!created.isNull() && created.getTypeUtil()->getOwnership() == impl::Ownership::Deletable)
        m_database->own(created);
}

void Function::validateArity(const Stack& stack, int expected)
{
    if (stack.numArgs() != expected) {
        throw Exception(hyString::format("Invalid number of arguments: actual(%d) expected(%d)",
                                         stack.numArgs(), expected));
    }
}

} // namespace zoRFL
