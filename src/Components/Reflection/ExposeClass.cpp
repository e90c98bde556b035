#include "Reflection/ExposeClass.h"

#include "Reflection/Property.h"

namespace zoRFL {

ExposeClassBase::ExposeClassBase(Database* database, Class* cls)
    : m_database(database), m_class(cls)
{
    m_database->addClass(cls);
}

ExposeClassBase::ExposeClassBase(Database* database, const char* fullName, impl::TypeUtil* typeUtil)
    : ExposeClassBase(database, new Class(fullName, typeUtil))
{}

void ExposeClassBase::addBase(const std::string& baseFullName, Class::CastTest test)
{
    m_database->addBaseClass(m_class, baseFullName);
    m_class->addCastFunc(std::move(test));
}

void ExposeClassBase::addStaticMethod(std::string_view name, Function* function)
{
    m_class->addStaticMethod(std::string(name), function);
}

void ExposeClassBase::addMethod(std::string_view name, Function* function)
{
    m_lastFunction = function;
    m_class->addMethod(std::string(name), function);
}

void ExposeClassBase::addProperty(std::string_view name, Function* getter, Function* setter)
{
    m_class->addProperty(std::string(name), new Property(getter, setter));
}

void ExposeClassBase::addIterator(std::string_view name, Function* initializer,
                                  Function* dereference)
{
    m_class->addIterator(std::string(name), new Iterator(initializer, dereference));
}

void ExposeClassBase::addSignal(Signal* signal)
{
    m_class->addSignal(signal);
}

} // namespace zoRFL
