#include "Scriptwire/Closure.h"

#include "Reflection/Exception.h"
#include "Scriptwire/Diagnostics.h"
#include "Scriptwire/LuaStack.h"

#include <exception>

namespace zoLC {

namespace {

void pushError(lua_State* state, const std::string& message)
{
    // What the failed function left behind goes, so there is room for the text.
    lua_settop(state, 0);
    pushText(state, "Exception: " + message + "\n" + getStackTrace(state));
}

} // namespace

int detail::callGuarded(lua_State* state, lua_CFunction function)
{
    // Lua's own errors and yields are exceptions of another type, and pass through.
    try {
        return function(state);
    } catch (const zoRFL::Exception& exception) {
        pushError(state, exception.getMessage());
    } catch (const std::exception& exception) {
        pushError(state, exception.what());
    }
    return lua_error(state);
}

void setClosures(lua_State* state, std::initializer_list<luaL_Reg> functions)
{
    for (const auto& [name, function] : functions) {
        Closure<0>::push(state, function);
        lua_setfield(state, -2, name);
    }
}

} // namespace zoLC
