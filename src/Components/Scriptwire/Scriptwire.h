// The bridge between a reflection database and a Lua state.
//
// Once bound, every top-level namespace is a Lua global whose fields are its namespaces, classes
// and functions. Methods are called with a dot:
//
//     local names = hyUtil.UniqueNames.new()
//     print(names.insert("part"))
//
// A state is used by one thread at a time, and is closed before its database is destroyed. Lua is
// built as C++: its errors are exceptions that run destructors, which nothing else may catch.
#pragma once

#include "Scriptwire/Diagnostics.h"

#include <lua.hpp>

#include <string>

namespace zoRFL {
class Database;
class Stack;
} // namespace zoRFL

namespace zoLC {

// Called once for a state, after its standard libraries are open. A top-level namespace that is
// registered later does not become a global.
void initializeReflection(lua_State* state, zoRFL::Database* database);

// Pushes the global if it is a function; otherwise pushes nothing.
bool lookupFunction(lua_State* state, const std::string& name);

// The functions below give false and set `error`, with a Lua stack trace, when they fail.

// Calls the value at the index without arguments. It stays in place, and its results are pushed.
bool callFunction(lua_State* state, int index, int results, std::string& error);

// Calls a global with the stack's items, which the results replace if any are wanted. A result that
// cannot cross to native code throws a `zoRFL::Exception`.
bool callFunction(lua_State* state, const std::string& name, zoRFL::Stack& stack, int results,
                  std::string& error);

bool doString(lua_State* state, const std::string& code, std::string& error);
bool require(lua_State* state, const std::string& name, std::string& error);

} // namespace zoLC
