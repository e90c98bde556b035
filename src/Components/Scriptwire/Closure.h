// Hands a native function to Lua so that its exceptions become Lua errors with a stack trace.
#pragma once

#include <lua.hpp>

#include <initializer_list>

namespace zoLC {

namespace detail {

int callGuarded(lua_State* state, lua_CFunction function);

} // namespace detail

// The function's own upvalues are 1 to N; the one after them is the function itself.
template <int N>
struct Closure {
    // Replaces the N values on top of the stack by the closure.
    static void push(lua_State* state, lua_CFunction function)
    {
        lua_pushlightuserdata(state, reinterpret_cast<void*>(function));
        lua_pushcclosure(state, call, N + 1);
    }

    static int call(lua_State* state)
    {
        void* const function = lua_touserdata(state, lua_upvalueindex(N + 1));
        return detail::callGuarded(state, reinterpret_cast<lua_CFunction>(function));
    }
};

// Sets fields of the table on top of the stack to closures without upvalues.
void setClosures(lua_State* state, std::initializer_list<luaL_Reg> functions);

// What an upvalue of the running function points to, be it a light or a full userdata.
template <class T>
T& upvalue(lua_State* state, int number)
{
    return *static_cast<T*>(lua_touserdata(state, lua_upvalueindex(number)));
}

} // namespace zoLC
