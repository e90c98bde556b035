#include "Reflection/ExposeFunction.h"

namespace zoRFL {

ExposeFunction::ExposeFunction(Database* database, std::string namespacePath)
    : m_database(database), m_namespacePath(std::move(namespacePath))
{}

ExposeFunction& ExposeFunction::add(std::string_view name, Function* function)
{
    m_database->addFunction(m_namespacePath, std::string(name), function);
    m_lastFunction = function;
    return *this;
}

} // namespace zoRFL
