// The global table `scriptwire`:
//
//     createStack(...)           a zoRFL::Stack that holds the arguments
//     unpackStack(stack)         its items
//     getClass(object)           the object's zoRFL::Class
//     getReflectionDatabase()    the zoRFL::Database
#pragma once

struct lua_State;

namespace zoRFL {
class Database;
} // namespace zoRFL

namespace zoLC {

// A step of `initializeReflection`.
void initializeBuiltins(lua_State* state, zoRFL::Database* database);

} // namespace zoLC
