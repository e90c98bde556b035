#include "Trellis/Services/Registry.h"

#include "Trellis/Services/CallInfo.h"

namespace zoSupport {

zoRFL::Value Registry::getKey(std::string_view name) const
{
    const auto found = m_values.find(name);
    return found == m_values.end() ? zoRFL::Value() : found->second;
}

void Registry::setKey(std::string name, zoRFL::Value value)
{
    // Swapped, so that the old value dies, with whatever that sets off, once the new one is in.
    std::swap(m_values[std::move(name)], value);
}

zoRFL::Value getRegistryKey(std::string_view name)
{
    const auto* registry = ci().find<Registry>();
    return registry ? registry->getKey(name) : zoRFL::Value();
}

} // namespace zoSupport
