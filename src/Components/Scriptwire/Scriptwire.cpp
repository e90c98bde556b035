/*
 * Binds a reflection database to a Lua state and runs Lua from native code. The entry points that
 * run a function, a chunk or `require` put what they need on the Lua stack and then go through
 * `callTraced`, which turns a Lua failure into false and a message. A call by name exchanges
 * arguments and results through a `zoRFL::Stack`, while a call by index leaves its results on the
 * Lua stack.
 */
#include "Scriptwire/Scriptwire.h"

#include "Reflection/Stack.h"
#include "Scriptwire/Builtins.h"
#include "Scriptwire/LuaStack.h"
#include "Scriptwire/Marshalling.h"
#include "Scriptwire/NamespaceValues.h"
#include "Scriptwire/ReflectionData.h"

namespace zoLC {

namespace {

// Lua runs a message handler where the error is raised, before the stack unwinds, so the trace
// still shows the failing calls. Once `lua_pcall` has returned, they are gone.
int appendStackTrace(lua_State* state)
{
    pushText(state, describeValue(state, 1) + "\nStack:\n" + getStackTrace(state));
    return 1;
}

// Like `lua_pcall`, but a failure leaves nothing on the stack and is described in `error`.
bool callTraced(lua_State* state, int arguments, int results, std::string& error)
{
    reserveStack(state, results + 1);
    // The function lies just below its arguments and the handler takes its slot: with a top of 5
    // and two arguments, the handler goes to 3 and the function moves up to 4.
    const int handler = lua_gettop(state) - arguments;
    lua_pushcfunction(state, appendStackTrace);
    lua_insert(state, handler);

    const bool succeeded = lua_pcall(state, arguments, results, handler) == LUA_OK;
    if (!succeeded) {
        error = "Lua callFunction() failed:\n  " + describeValue(state, -1) + "\n";
        lua_pop(state, 1);
    }
    lua_remove(state, handler);
    return succeeded;
}

} // namespace

void initializeReflection(lua_State* state, zoRFL::Database* database)
{
    ReflectionData::create(state, database);
    initializeBuiltins(state, database);
    initializeNamespaceValues(state, database);
}

bool lookupFunction(lua_State* state, const std::string& name)
{
    if (pushGlobal(state, name) == LUA_TFUNCTION)
        return true;
    lua_pop(state, 1);
    return false;
}

bool callFunction(lua_State* state, int index, int results, std::string& error)
{
    reserveStack(state, 1);
    lua_pushvalue(state, index);
    return callTraced(state, 0, results, error);
}

bool callFunction(lua_State* state, const std::string& name, zoRFL::Stack& stack, int results,
                  std::string& error)
{
    const TopGuard guard(state);
    if (!lookupFunction(state, name)) {
        error = "Function '" + name + "' not found!";
        return false;
    }

    protect(state, 0, [&] { writeToLua(state, stack); });
    // The argument count comes from the stack's items, so `writeToLua` must have pushed exactly
    // that many values above the function.
    if (!callTraced(state, stack.numArgs(), results, error))
        return false;
    if (results > 0)
        protect(state, results, [&] { readFromLua(state, stack, 1); });
    return true;
}

bool doString(lua_State* state, const std::string& code, std::string& error)
{
    const TopGuard guard(state);
    reserveStack(state, 1);
    if (luaL_loadstring(state, code.c_str()) != LUA_OK) {
        error = "Lua load string failed:\n  " + describeValue(state, -1) + "\n";
        return false;
    }
    return callTraced(state, 0, 0, error);
}

bool require(lua_State* state, const std::string& name, std::string& error)
{
    // The name is passed as an argument, never as source text, where it could run as code.
    pushGlobal(state, "require");
    protect(state, 0, [&] { pushText(state, name); });
    return callTraced(state, 1, 0, error);
}

} // namespace zoLC
