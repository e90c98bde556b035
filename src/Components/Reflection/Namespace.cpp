#include "Reflection/Namespace.h"

#include "Reflection/Class.h"
#include "Reflection/Function.h"
#include "Reflection/Names.h"

namespace zoRFL {

Namespace::Namespace(std::vector<std::string> components)
    : m_components(std::move(components)), m_name(impl::join(m_components)),
      m_shortName(m_components.empty() ? std::string() : m_components.back())
{}

Namespace::~Namespace() = default;

void Namespace::addFunction(const std::string& name, Function* function)
{
    m_functions.add(name, function);
}

void Namespace::addClass(Class* cls)
{
    m_classes.add(cls->getName(), cls);
}

void Namespace::addNamespace(Namespace* child)
{
    m_namespaces.add(child->getShortName(), child);
}

} // namespace zoRFL
