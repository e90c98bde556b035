#include "Reflection/Class.h"

#include "Reflection/Iterator.h"
#include "Reflection/Names.h"
#include "Reflection/Property.h"
#include "Reflection/Signal.h"

#include <algorithm>

namespace zoRFL {

Class::Class(const std::string& fullName, impl::TypeUtil* typeUtil)
    : m_fullName(fullName), m_typeUtil(typeUtil)
{
    std::vector<std::string> components = impl::split(fullName);
    if (components.empty())
        return;
    m_name = components.back();
    components.pop_back();
    m_namespace = impl::join(components);
}

Class::~Class() = default;

void Class::addCastFunc(CastTest test)
{
    m_castTests.push_back(std::move(test));
}

void Class::addBaseConversion(const BaseConversion& conversion)
{
    m_conversions.push_back(conversion);
}

bool Class::isA(void* object, Class* as, bool directOnly) const
{
    if (std::any_of(m_castTests.begin(), m_castTests.end(),
                    [&](const CastTest& test) { return test(object, as); }))
        return true;
    return !directOnly && std::any_of(m_bases.begin(), m_bases.end(),
                                      [&](Class* base) { return base->isA(object, as, false); });
}

const Class::BaseConversion* Class::findConversion(hy::TypeInfo base) const
{
    const auto found = std::find_if(m_conversions.begin(), m_conversions.end(),
                                    [&](const BaseConversion& to) { return to.base == base; });
    return found == m_conversions.end() ? nullptr : &*found;
}

void* Class::addressAs(void* object, hy::TypeInfo type) const
{
    if (type == getType())
        return object;

    // A direct base counts even when it is declared but not exposed, and so has no link.
    if (const BaseConversion* conversion = findConversion(type))
        return conversion->toBase(object);

    for (const Class* base : m_bases) {
        const BaseConversion* conversion = findConversion(base->getType());
        if (void* address = base->addressAs(conversion ? conversion->toBase(object) : object, type))
            return address;
    }
    return nullptr;
}

void* Class::addressFromBase(void* object, const Class& base) const
{
    const BaseConversion* conversion = findConversion(base.getType());
    return conversion ? conversion->fromBase(object) : object;
}

template <class T>
T* Class::findInherited(impl::MemberTable<T> Class::*table, const std::string& name) const
{
    if (T* own = (this->*table).find(name))
        return own;
    for (const Class* base : m_bases) {
        if (T* inherited = base->findInherited(table, name))
            return inherited;
    }
    return nullptr;
}

Signal* Class::findSignal(const std::string& name) const
{
    return findInherited(&Class::m_signals, name);
}

Function* Class::findStaticMethod(const std::string& name) const
{
    return findInherited(&Class::m_staticMethods, name);
}

Function* Class::findMethod(const std::string& name) const
{
    return findInherited(&Class::m_methods, name);
}

Property* Class::findProperty(const std::string& name) const
{
    return findInherited(&Class::m_properties, name);
}

Iterator* Class::findIterator(const std::string& name) const
{
    return findInherited(&Class::m_iterators, name);
}

void Class::addSignal(Signal* signal)
{
    m_signals.add(signal->getName(), signal);
}

void Class::addStaticMethod(const std::string& name, Function* function)
{
    m_staticMethods.add(name, function);
}

void Class::addMethod(const std::string& name, Function* function)
{
    m_methods.add(name, function);
}

void Class::addProperty(const std::string& name, Property* property)
{
    m_properties.add(name, property);
}

void Class::addIterator(const std::string& name, Iterator* iterator)
{
    m_iterators.add(name, iterator);
}

} // namespace zoRFL
