/*
 * Moves arguments and results between the Lua stack and native functions, and routes values
 * through global Lua handlers.
 */
#include "Scriptwire/NativeCall.h"

#include "Scriptwire/Marshalling.h"

#include <lua.hpp>

namespace zoLC {

int callNative(lua_State* state, zoRFL::Function& function)
{
    zoRFL::Stack stack(function.database());
    readFromLua(state, stack, 1);
    function.call(stack);
    writeToLua(state, stack);
    // Lua takes just this many values from the top, so the arguments may stay beneath.
    return stack.numArgs();
}

void callHandler(lua_State* state, const char* name, int arguments)
{
    lua_getglobal(state, name);
    lua_insert(state, -arguments - 1);
    lua_call(state, arguments, 1);
}

} // namespace zoLC
