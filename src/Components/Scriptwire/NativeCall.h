// The two ways in which a Lua call or lookup ends up in a reflected function.
#pragma once

struct lua_State;

namespace zoRFL {
class Function;
} // namespace zoRFL

namespace zoLC {

// Calls the function with all values on the Lua stack, pushes its results and gives their count.
int callNative(lua_State* state, zoRFL::Function& function);

// Replaces the arguments on top of the stack by what the global Lua function makes of them. Slow
// and async functions reach scripts through such handlers.
void callHandler(lua_State* state, const char* name, int arguments);

} // namespace zoLC
