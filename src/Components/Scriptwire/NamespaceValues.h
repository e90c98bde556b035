// The registry's name tree as Lua values: a namespace gives its namespaces, classes and functions
// as fields, a class its static methods. Neither can be assigned to.
#pragma once

struct lua_State;

namespace zoRFL {
class Database;
} // namespace zoRFL

namespace zoLC {

// Creates the two metatables and a global for each top-level namespace.
void initializeNamespaceValues(lua_State* state, zoRFL::Database* database);

} // namespace zoLC
