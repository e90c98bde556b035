/*
 * Wraps Lua calls that may raise errors, and reads text without disturbing the stack. protect()
 * runs a native body inside lua_pcall and brings Lua errors and native exceptions out by separate
 * routes. pushGlobal() builds on it, while describeValue() makes a protected call of its own,
 * since protect() needs it to word errors.
 */
#include "Scriptwire/LuaStack.h"

#include "Reflection/Exception.h"

#include <exception>

namespace zoLC {

namespace {

constexpr int kTemporaries = 8;

int callToString(lua_State* state)
{
    luaL_tolstring(state, 1, nullptr);
    return 1;
}

struct ProtectedCall {
    const std::function<void()>& body;
    std::exception_ptr exception;
};

// Lua would take a native exception for an error of its own, so it is carried around the call.
int runProtectedCall(lua_State* state)
{
    auto& call = *static_cast<ProtectedCall*>(lua_touserdata(state, -1));
    // Gone before the body runs, which therefore sees only its arguments, from index 1 up.
    lua_pop(state, 1);
    try {
        call.body();
        return lua_gettop(state);
    } catch (const zoRFL::Exception&) {
        call.exception = std::current_exception();
    } catch (const std::exception&) {
        call.exception = std::current_exception();
    }
    return 0;
}

} // namespace

void reserveStack(lua_State* state, int values)
{
    // Compared first, so that adding the temporaries cannot overflow.
    if (values > LUAI_MAXSTACK || !lua_checkstack(state, values + kTemporaries))
        throw zoRFL::Exception("Too many values for the Lua stack");
}

void protect(lua_State* state, int arguments, const std::function<void()>& body)
{
    reserveStack(state, 0);
    ProtectedCall call{body, nullptr};
    lua_pushcfunction(state, runProtectedCall);
    // With two arguments, a b f becomes f a b; the pointer to the call then goes on top as a third
    // argument.
    lua_insert(state, -arguments - 1);
    lua_pushlightuserdata(state, &call);
    if (lua_pcall(state, arguments + 1, LUA_MULTRET, 0) != LUA_OK) {
        std::string message = describeValue(state, -1);
        lua_pop(state, 1);
        throw zoRFL::Exception(std::move(message));
    }
    // Thrown only now, when Lua has left the protected call in its regular way.
    if (call.exception)
        std::rethrow_exception(call.exception);
}

std::string toText(lua_State* state, int index)
{
    if (!lua_isstring(state, index))
        zoRFL::throwTypeError("string");

    // On a copy, because Lua turns a number into a string in place.
    lua_pushvalue(state, index);
    // The length keeps zeros inside the text. The copy is made before the pop, as Lua owns the
    // characters.
    std::size_t length = 0;
    const char* const characters = lua_tolstring(state, -1, &length);
    std::string text(characters, length);
    lua_pop(state, 1);
    return text;
}

std::string describeValue(lua_State* state, int index)
{
    reserveStack(state, 0);
    if (lua_type(state, index) == LUA_TSTRING)
        return toText(state, index);

    const TopGuard guard(state);
    // Made absolute before the pushes, after which -1 would mean another value.
    index = lua_absindex(state, index);
    lua_pushcfunction(state, callToString);
    lua_pushvalue(state, index);
    return lua_pcall(state, 1, 1, 0) == LUA_OK ? toText(state, -1) : luaL_typename(state, index);
}

int pushGlobal(lua_State* state, const std::string& name)
{
    try {
        protect(state, 0, [&] { lua_getglobal(state, name.c_str()); });
    } catch (const zoRFL::Exception&) {
        // A failed protect() leaves nothing, so this keeps the outcome at exactly one pushed
        // value.
        lua_pushnil(state);
    }
    return lua_type(state, -1);
}

void* toUserData(lua_State* state, int index, const char* metatableName)
{
    // The type is checked because luaL_testudata alone does not tell light userdata from full
    // ones.
    return lua_type(state, index) == LUA_TUSERDATA ? luaL_testudata(state, index, metatableName)
                                                   : nullptr;
}

void pushWeakTable(lua_State* state, const char* mode)
{
    lua_newtable(state);
    lua_createtable(state, 0, 1);
    lua_pushstring(state, mode);
    lua_setfield(state, -2, "__mode");
    lua_setmetatable(state, -2);
}

} // namespace zoLC
