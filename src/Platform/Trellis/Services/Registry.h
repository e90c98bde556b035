// The values and functions that the shell, the libraries and the scripts publish for each other
// under dotted names ("zo.veldt.initialize"). The host publishes one in the service registry and
// destroys it before the Lua state and the reflection database that its values refer to.
#pragma once

#include "Reflection/Value.h"

#include <map>
#include <string>
#include <string_view>

namespace zoSupport {

class Registry {
public:
    // A null value, which tests false, for a name that was never set.
    zoRFL::Value getKey(std::string_view name) const;
    void setKey(std::string name, zoRFL::Value value);

private:
    std::map<std::string, zoRFL::Value, std::less<>> m_values;
};

// From the published registry; a null value without one.
zoRFL::Value getRegistryKey(std::string_view name);

} // namespace zoSupport
