#include "Layerdesk/Dialogs/RegistryFunction.h"

#include "Reflection/Database.h"

namespace zoQ {

RegistryFunction::RegistryFunction(const char* name) : m_name(name)
{
    const zoRFL::Value value = getRegistryValue(name);
    if (zoRFL::Reader(*value.stack()).isFunction())
        m_function = value.getFunction();
}

bool RegistryFunction::exists() const
{
    if (!m_function)
        report("There is no such function");
    return static_cast<bool>(m_function);
}

zoRFL::Value RegistryFunction::resultOf(std::unique_ptr<zoRFL::Stack> results)
{
    if (results->numArgs() != 1 || zoRFL::Reader(*results).isNull())
        throw zoRFL::Exception("Expected one result");
    return {getDatabase(), results.release()};
}

void RegistryFunction::report(const std::string& problem) const
{
    getDatabase()->callErrorHandler(zoRFL::Exception(m_name + ": " + problem));
}

} // namespace zoQ
